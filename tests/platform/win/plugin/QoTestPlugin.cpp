// Loaded at run time by the module loader tests.
extern "C" int QoTestPluginAnswer() { return 42; }
