# Warnings for our own targets only; nothing leaks into a consumer.
function(ctlkit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
