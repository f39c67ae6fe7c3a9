/* A resource-only DLL runs no code; the loader still wants an entry point. */
int __stdcall ImagesEntry(void* module, unsigned long reason, void* reserved) {
    (void)module;
    (void)reason;
    (void)reserved;
    return 1;
}
