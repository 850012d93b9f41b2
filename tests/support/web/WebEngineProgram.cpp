// The browser engine frees some of its own objects through a type of another size (a sized
// delete inside libQt6WebEngineCore that AddressSanitizer reports as a new/delete type
// mismatch when a page closes). Nothing of ours is involved and the check cannot be limited to
// one library, so it is off in the programs that run the engine.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

// The engine's compositor thread can fault while the engine shuts down at process exit, after
// every test has passed: these programs end right after their leak check instead.
extern "C" bool QoTestQuickExit() { return true; }
