// Configuration exports: capability record, settings blob, data types.
#include "Drivers/exports/export_guard.h"
#include "vantor_tx40.h"

using kv::exports::Guarded;
using kv::exports::GuardedVoid;

extern "C" {

void Query_Printer(TPrinterInfo *) {}
void Initialize_Plugin(void) {}
void Set_Plugin_Data(const void *, int32_t) {}
int32_t Get_Plugin_Data(void *) { return 2336; }
bool Choose_Plugin_Data(int32_t) { return false; }
bool Set_Plugin_Datatype(int32_t, const uint8_t *) { return false; }
void Get_Plugin_Datatype(int32_t, uint8_t *value) {
  if (value) value[0] = 0;
}
void Get_GMA_Desc(int32_t, uint8_t *) {}
void Get_Plugin_Settings(TJobRecord *) {}
int32_t Plugin_Status(void) { return 0; }
int32_t Plugin_CustomEvent(int32_t, int32_t) { return 0; }

}  // extern "C"
