#include <ctlkit.h>

apstring joined(const apstring& a, const apstring& b);
