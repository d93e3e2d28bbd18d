/*
 * Loads the driver library into the test process and looks up its entry points by name, without
 * calling any.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>

namespace {

// Looked up by exact spelling and case; the array size is deduced, so a name added here is checked
// too.
constexpr std::array kExports = {
    "Query_Printer",       "Initialize_Plugin",   "Finalize_Plugin",     "Plugin_Load_Profile",
    "Plugin_Free_Profile", "Set_Plugin_Preview",  "Set_Plugin_Data",     "Get_Plugin_Data",
    "Choose_Plugin_Data",  "Set_Plugin_Datatype", "Get_Plugin_Datatype", "Get_GMA_Data",
    "Get_GMA_Desc",        "Get_Plugin_Settings", "Plugin_Rip_BMP",      "Prepare_PrintJob",
    "Finalize_PrintJob",   "Insert_SpotColor",    "Force_InkColor",      "Plugin_SpoolPrintJob",
    "Plugin_OpenPrinter",  "Plugin_StartDoc",     "Plugin_StartPage",    "Plugin_EndPage",
    "Plugin_StartCut",     "Plugin_EndCut",       "Plugin_EndDoc",       "Plugin_ClosePrinter",
    "Plugin_PrintRow",     "Plugin_PrintVector",  "Plugin_Status",       "Plugin_CustomEvent"};

TEST(DriverLoad, ResolvesAllThirtyTwoExports) {
  // RTLD_NOW binds every undefined function at load, so an unresolved one fails here and not at
  // its first call.
  void *h = dlopen(KV_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
  // Must stop here: glibc's dlsym takes a null handle as RTLD_DEFAULT and would search the test
  // program itself.
  ASSERT_NE(h, nullptr) << dlerror();
  // EXPECT carries on after a failure, so one run lists all missing names.
  for (const char *name : kExports) EXPECT_NE(dlsym(h, name), nullptr) << name;
  dlclose(h);
}

}  // namespace
