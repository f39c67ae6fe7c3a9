/* The host's stand-in for the platform header: types, constants and the
   window-system, graphics, module, text-comparison and registry calls that
   ctlkit and its clients use. */
#ifndef HOSTWIN_WINDOWS_H
#define HOSTWIN_WINDOWS_H

#include "hostwin/windef.h"
#include "hostwin/winerror.h"
#include "hostwin/winbase.h"
#include "hostwin/winnls.h"
#include "hostwin/wingdi.h"
#include "hostwin/winuser.h"
#include "hostwin/winreg.h"
#include "hostwin/winbase_resources.h"
#include "hostwin/winbase_process.h"
#include "hostwin/winbase_strings.h"
#include "hostwin/winbase_heap.h"
#include "hostwin/winuser_system.h"
#include "hostwin/wingdi_attributes.h"
#include "hostwin/winreg_extra.h"
#include "hostwin/winbase_profile.h"
#include "hostwin/winbase_message.h"
#include "hostwin/winbase_sync.h"

#endif
