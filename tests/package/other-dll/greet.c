__declspec(dllexport) const char* greet(void) {
    return "greetings";
}
