#pragma once
// The "Vantor TX40" driver of the printer application: what PAPPL asks of a
// driver (its capabilities and the raster callbacks) and the document
// filters that hand images, and raw device streams, to the driver.
#include <pappl/pappl.h>

namespace tx40app {

inline constexpr const char *kDriverName = "vantor_tx40";
inline constexpr const char *kDriverDescription = "Vantor TX40";
// Jobs already in the device's language (a ripped .prn) are sent unchanged.
inline constexpr const char *kRawFormat = "application/vnd.vantor-tx40";

extern "C" bool DriverCallback(pappl_system_t *system, const char *driverName,
                               const char *deviceUri, const char *deviceId,
                               pappl_pr_driver_data_t *data, ipp_t **attrs, void *cbdata);

// Adds the document filters; call before printers are created or loaded.
void AddFilters(pappl_system_t *system);

}  // namespace tx40app
