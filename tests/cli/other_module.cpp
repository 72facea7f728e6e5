// A module of another version, which goniogrid-cli must refuse.
extern "C" {
__attribute__((visibility("default"))) extern const char goniogrid_module_version[];
const char goniogrid_module_version[] = "0.0.0.0";
}
