/* A host in plain C, as a RIP written in C would drive the driver:
 *   c_host DRIVER open PROFILE BLOB  - set the profile, open the settings
 *                                      dialog (code 1), write the blob after it
 *   c_host DRIVER show BLOB          - write the blob the driver loaded */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vantor_tx40.h"

/* Fontconfig and D-Bus, which Qt's windows start, keep caches until exit on
 * purpose; the sanitizer build's leak checker is told so. */
__attribute__((visibility("default"), used)) const char *__lsan_default_suppressions(void) {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

static void *Need(void *lib, const char *name) {
  void *f = dlsym(lib, name);
  if (f == NULL) {
    fprintf(stderr, "c_host: no %s\n", name);
    exit(3);
  }
  return f;
}

static int WriteBlob(void *lib, const char *path) {
  int32_t (*get)(void *) = (int32_t(*)(void *))Need(lib, "Get_Plugin_Data");
  unsigned char blob[2336];
  if (get(NULL) != (int32_t)sizeof blob) return 4;
  get(blob);
  FILE *f = fopen(path, "wb");
  if (f == NULL) return 5;
  size_t n = fwrite(blob, 1, sizeof blob, f);
  return fclose(f) == 0 && n == sizeof blob ? 0 : 5;
}

int main(int argc, char **argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: c_host DRIVER open PROFILE BLOB | show BLOB\n");
    return 2;
  }
  void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) {
    fprintf(stderr, "c_host: %s\n", dlerror());
    return 3;
  }
  void (*init)(void) = (void (*)(void))Need(lib, "Initialize_Plugin");
  void (*fini)(void) = (void (*)(void))Need(lib, "Finalize_Plugin");
  init();
  int rc = 0;
  if (strcmp(argv[2], "open") == 0 && argc == 5) {
    bool (*setType)(int32_t, const uint8_t *) =
        (bool (*)(int32_t, const uint8_t *))Need(lib, "Set_Plugin_Datatype");
    bool (*choose)(int32_t) = (bool (*)(int32_t))Need(lib, "Choose_Plugin_Data");
    uint8_t name[256];
    size_t len = strlen(argv[3]);
    if (len > 255) return 2;
    name[0] = (uint8_t)len;
    memcpy(name + 1, argv[3], len);
    setType(10, name);
    bool ok = choose(1);
    printf("Choose_Plugin_Data(1) = %s\n", ok ? "true" : "false");
    rc = WriteBlob(lib, argv[4]);
    if (rc == 0 && !ok) rc = 1;
  } else if (strcmp(argv[2], "show") == 0) {
    rc = WriteBlob(lib, argv[3]);
  } else {
    rc = 2;
  }
  fini();
  return rc;
}
