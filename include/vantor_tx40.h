/*
 * Vantor TX40 printer-and-cutter driver: the public C interface.
 *
 * A host loads "Vantor_TX40.drv" with dlopen() and resolves the 32 functions
 * below by name. Every function uses the platform C ABI. No C++ exception ever
 * leaves the library: each function catches at its edge and reports a failure
 * the way its comment says.
 *
 * Records are little-endian with the fixed layouts checked at the end of this
 * file; they are formats (hosts store the settings blob with their jobs).
 * Booleans inside records are one byte, 0 = false, anything else = true.
 * A "short string" of capacity N is N + 1 bytes: byte 0 holds the length,
 * then the 8-bit characters; bytes after the text are not significant.
 */
#ifndef VANTOR_TX40_H
#define VANTOR_TX40_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define KV_EXPORT __attribute__((visibility("default")))
#else
#define KV_EXPORT
#endif

/* A picture that crosses the boundary. Rows run top to bottom; each pixel's
 * bytes are blue, green, red (and a fourth byte at 32 bits per pixel).
 * A bitmap that the driver returns is ONE malloc'd block holding this struct
 * and its pixels: the host releases it with a single free(). */
typedef struct KvBitmap {
  int32_t width;
  int32_t height;
  int32_t bitsPerPixel; /* 24 or 32 */
  int32_t stride;       /* bytes per row */
  uint8_t *pixels;
} KvBitmap;

/* Capability record filled by Query_Printer (580 bytes). */
#pragma pack(push, 4)
typedef struct TPrinterInfo {
  int32_t InfoVersion;
  uint8_t PrinterName[256];
  uint8_t EngineName[256];
  uint8_t DriverName[16];
  uint8_t ProfilePrefix[16];
  uint16_t HostFlags1;
  uint16_t HostFlags2;
  double MediaWidth;
  double MediaLength;
  int32_t ResolutionX;
  int32_t ResolutionY;
  int32_t SettingsSize;
} TPrinterInfo;
#pragma pack(pop)

/* The driver's job state (944 bytes). */
typedef struct TJobRecord {
  int32_t Status;
  uint8_t JobName[256];
  int32_t StartTick;
  int32_t PageNumber;
  int32_t BytesSent;
  int32_t CurrentRow;
  uint8_t StatusText[256];
  int32_t ResolutionX;
  int32_t ResolutionY;
  int32_t A4Width;
  int32_t A4Height;
  int32_t SourceWidth;
  int32_t SourceHeight;
  int32_t OutputWidth;
  int32_t OutputHeight;
  int32_t Reserved564;
  uint8_t Reserved568;
  uint8_t Reserved569;
  uint8_t Reserved570[2];
  int32_t InkSet;
  int32_t ChannelCount;
  int32_t ImageType;
  int32_t DotStyle;
  int32_t Passes;
  int32_t BitsPerDot;
  uint8_t ErrorDiffusion;
  uint8_t Reserved597[3];
  int32_t NoiseLevel;
  int32_t DitherMethod;
  double ScreenAngles[8];
  int32_t PagesStarted;
  int32_t RibbonPasses;
  int32_t PrinterIndex;
  uint8_t OutputFile[256];
  uint8_t Reserved940[4];
} TJobRecord;

/* Black generation and total ink limit (40 bytes). */
typedef struct TBlackGenSettings {
  double X1;
  double Y1;
  double X2;
  double Y2;
  int32_t MaxInk; /* 255 per 100 % */
  int32_t Mode;
} TBlackGenSettings;

/* One hue entry of a gamut-mapping set (120 bytes). */
typedef struct TGmaHueEntry {
  double Hue;      /* radians */
  uint32_t Colour; /* 0x00BBGGRR */
  uint8_t Name[28];
  double HueValues[10];
} TGmaHueEntry;

/* Gamut-mapping parameter set (1,552 bytes). */
typedef struct TGmaRecord {
  uint8_t Description[41];
  uint8_t Reserved41[3];
  int32_t RenderingIntent;
  int32_t Method;
  uint8_t Reserved52[4];
  double Values[6];
  TGmaHueEntry Hues[12];
  uint8_t Disabled;
  uint8_t Reserved1545[7];
} TGmaRecord;

/* The settings blob (2,336 bytes). */
typedef struct TDriverSettings {
  int32_t RecordSize;
  uint8_t Signature[21];
  uint8_t RollMedia;
  uint8_t CutMedia;
  uint8_t UseWax;
  uint8_t PenMode;
  uint8_t Reserved29[3];
  float CutVelocity;
  int32_t CutForce;
  uint8_t Header[41];
  uint8_t Footer[41];
  uint8_t ProfileName[256];
  uint8_t Reserved378[6];
  TBlackGenSettings BlackGen;
  TGmaRecord Gma;
  int32_t DitherMethod;
  int32_t NoiseLevel;
  double ScreenAngles[8];
  int32_t ResolutionX;
  int32_t ResolutionY;
  int32_t InkSet;
  int32_t DotStyle;
  int32_t Passes;
  int32_t PrinterIndex;
  uint8_t OutputFile[256];
  float PageWidth;
  float PageHeight;
} TDriverSettings;

/* ---- Configuration ---------------------------------------------------- */

/* Fills the listed fields of *info; string bytes after each text are left. */
KV_EXPORT void Query_Printer(TPrinterInfo *info);
/* Once after loading: publishes the profile loader's address and loads the
 * settings from the store (defaults when missing or damaged). */
KV_EXPORT void Initialize_Plugin(void);
/* Once before unloading: frees the loaded profile and the preview. */
KV_EXPORT void Finalize_Plugin(void);
/* Loads the settings' profile into the colour engine (without its table).
 * Missing or damaged parts of a profile load as their defaults. */
KV_EXPORT void Plugin_Load_Profile(void);
KV_EXPORT void Plugin_Free_Profile(void);
/* Builds the soft-proof preview from the host's bitmap (which stays the
 * host's). A null or malformed bitmap is ignored. */
KV_EXPORT void Set_Plugin_Preview(KvBitmap *bitmap);
/* Takes a settings blob; a blob longer than 2,336 bytes or with a foreign
 * signature leaves the settings as they were. No result. */
KV_EXPORT void Set_Plugin_Data(const void *source, int32_t length);
/* Always returns 2336; copies the blob to destination when it is not null. */
KV_EXPORT int32_t Get_Plugin_Data(void *destination);
/* Opens a dialog by code; true when the user confirmed. Unknown codes and
 * failures return false. */
KV_EXPORT bool Choose_Plugin_Data(int32_t code);
/* Sets one setting from text; false when the text does not convert. */
KV_EXPORT bool Set_Plugin_Datatype(int32_t code, const uint8_t *value);
/* Writes one setting as text into a short string of capacity 255; unknown
 * codes give the empty string. */
KV_EXPORT void Get_Plugin_Datatype(int32_t code, uint8_t *value);
/* Returns a malloc'd bitmap (see KvBitmap) or null when there is nothing to
 * show or on failure. */
KV_EXPORT KvBitmap *Get_GMA_Data(int32_t kind, int32_t ignored, int32_t width, int32_t height);
KV_EXPORT void Get_GMA_Desc(int32_t ignored, uint8_t *description);
/* Resets the job record and copies all 944 bytes to *destination. */
KV_EXPORT void Get_Plugin_Settings(TJobRecord *destination);
/* Prints a bitmap (24 or 32 bits per pixel; bytes 0..3 of a pixel are the
 * four planes of a row) as one complete job at resolution[0] x resolution[1]
 * pixels per inch; useGma false prints without gamut mapping. true when the
 * job failed, was cancelled or could not start (a null or malformed bitmap,
 * a null resolution, a resolution of 0 or below); false when it printed. */
KV_EXPORT bool Plugin_Rip_BMP(KvBitmap *bitmap, int32_t imageType, const int32_t *resolution,
                              bool useGma, const uint8_t *jobName, const uint8_t *documentName);

/* ---- Jobs ------------------------------------------------------------- */

/* false = prepared, true = failed (bad sizes, no memory, any error). */
KV_EXPORT bool Prepare_PrintJob(int32_t sourceWidth, int32_t sourceHeight, int32_t outputWidth,
                                int32_t outputHeight, int32_t imageType, const uint8_t *jobName);
/* Frees the job; goes on through every step even after errors. */
KV_EXPORT void Finalize_PrintJob(void);
/* Without a prepared job these do nothing. */
KV_EXPORT void Insert_SpotColor(int32_t r, int32_t g, int32_t b, int32_t radius, int32_t lightness,
                                int32_t a, int32_t bStar);
/* false on failure or when the request is not valid. */
KV_EXPORT bool Force_InkColor(int32_t kind, int32_t selector, int32_t r, int32_t g, int32_t b,
                              int32_t radius);
/* fileName is a counted string: int32 length at fileName-4, int32 reference
 * count at fileName-8; null = empty. Returns false on any failure. */
KV_EXPORT bool Plugin_SpoolPrintJob(const char *fileName);
/* 0 = open, 1 = failed (also without a prepared job). */
KV_EXPORT int32_t Plugin_OpenPrinter(void);
/* true = output error (also without an open job). */
KV_EXPORT bool Plugin_StartDoc(const uint8_t *documentName);
KV_EXPORT int32_t Plugin_StartPage(int32_t page); /* always 0 */
KV_EXPORT void Plugin_EndPage(void);
KV_EXPORT int32_t Plugin_StartCut(void); /* always 0 */
KV_EXPORT void Plugin_EndCut(void);
KV_EXPORT void Plugin_EndDoc(void);
KV_EXPORT void Plugin_ClosePrinter(void);
/* true = stop (error, abort, or no prepared job). */
KV_EXPORT bool Plugin_PrintRow(const uint8_t *plane0, const uint8_t *plane1, const uint8_t *plane2,
                               const uint8_t *plane3, int32_t count, int32_t ignored, int32_t row);
KV_EXPORT int32_t Plugin_PrintVector(int32_t flags, double x, double y); /* always 0 */
/* JobRecord.Status: non-zero asks the host to stop. */
KV_EXPORT int32_t Plugin_Status(void);
/* Ignores its arguments; returns 0. */
KV_EXPORT int32_t Plugin_CustomEvent(int32_t first, int32_t second);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ---- Layout checks ------------------------------------------------------ */
#ifdef __cplusplus
#define KV_STATIC_ASSERT static_assert
#else
#define KV_STATIC_ASSERT _Static_assert
#endif
#define KV_AT(T, f, off) KV_STATIC_ASSERT(offsetof(T, f) == (off), #T "." #f " offset")

KV_STATIC_ASSERT(sizeof(TPrinterInfo) == 580, "TPrinterInfo size");
KV_AT(TPrinterInfo, PrinterName, 4);
KV_AT(TPrinterInfo, EngineName, 260);
KV_AT(TPrinterInfo, DriverName, 516);
KV_AT(TPrinterInfo, ProfilePrefix, 532);
KV_AT(TPrinterInfo, HostFlags1, 548);
KV_AT(TPrinterInfo, HostFlags2, 550);
KV_AT(TPrinterInfo, MediaWidth, 552);
KV_AT(TPrinterInfo, MediaLength, 560);
KV_AT(TPrinterInfo, ResolutionX, 568);
KV_AT(TPrinterInfo, ResolutionY, 572);
KV_AT(TPrinterInfo, SettingsSize, 576);

KV_STATIC_ASSERT(sizeof(TJobRecord) == 944, "TJobRecord size");
KV_AT(TJobRecord, JobName, 4);
KV_AT(TJobRecord, StartTick, 260);
KV_AT(TJobRecord, PageNumber, 264);
KV_AT(TJobRecord, BytesSent, 268);
KV_AT(TJobRecord, CurrentRow, 272);
KV_AT(TJobRecord, StatusText, 276);
KV_AT(TJobRecord, ResolutionX, 532);
KV_AT(TJobRecord, ResolutionY, 536);
KV_AT(TJobRecord, A4Width, 540);
KV_AT(TJobRecord, A4Height, 544);
KV_AT(TJobRecord, SourceWidth, 548);
KV_AT(TJobRecord, SourceHeight, 552);
KV_AT(TJobRecord, OutputWidth, 556);
KV_AT(TJobRecord, OutputHeight, 560);
KV_AT(TJobRecord, Reserved564, 564);
KV_AT(TJobRecord, Reserved568, 568);
KV_AT(TJobRecord, Reserved569, 569);
KV_AT(TJobRecord, InkSet, 572);
KV_AT(TJobRecord, ChannelCount, 576);
KV_AT(TJobRecord, ImageType, 580);
KV_AT(TJobRecord, DotStyle, 584);
KV_AT(TJobRecord, Passes, 588);
KV_AT(TJobRecord, BitsPerDot, 592);
KV_AT(TJobRecord, ErrorDiffusion, 596);
KV_AT(TJobRecord, NoiseLevel, 600);
KV_AT(TJobRecord, DitherMethod, 604);
KV_AT(TJobRecord, ScreenAngles, 608);
KV_AT(TJobRecord, PagesStarted, 672);
KV_AT(TJobRecord, RibbonPasses, 676);
KV_AT(TJobRecord, PrinterIndex, 680);
KV_AT(TJobRecord, OutputFile, 684);

KV_STATIC_ASSERT(sizeof(TBlackGenSettings) == 40, "TBlackGenSettings size");
KV_AT(TBlackGenSettings, Y1, 8);
KV_AT(TBlackGenSettings, X2, 16);
KV_AT(TBlackGenSettings, Y2, 24);
KV_AT(TBlackGenSettings, MaxInk, 32);
KV_AT(TBlackGenSettings, Mode, 36);

KV_STATIC_ASSERT(sizeof(TGmaHueEntry) == 120, "TGmaHueEntry size");
KV_AT(TGmaHueEntry, Colour, 8);
KV_AT(TGmaHueEntry, Name, 12);
KV_AT(TGmaHueEntry, HueValues, 40);

KV_STATIC_ASSERT(sizeof(TGmaRecord) == 1552, "TGmaRecord size");
KV_AT(TGmaRecord, RenderingIntent, 44);
KV_AT(TGmaRecord, Method, 48);
KV_AT(TGmaRecord, Values, 56);
KV_AT(TGmaRecord, Hues, 104);
KV_AT(TGmaRecord, Disabled, 1544);

KV_STATIC_ASSERT(sizeof(TDriverSettings) == 2336, "TDriverSettings size");
KV_AT(TDriverSettings, Signature, 4);
KV_AT(TDriverSettings, RollMedia, 25);
KV_AT(TDriverSettings, CutMedia, 26);
KV_AT(TDriverSettings, UseWax, 27);
KV_AT(TDriverSettings, PenMode, 28);
KV_AT(TDriverSettings, CutVelocity, 32);
KV_AT(TDriverSettings, CutForce, 36);
KV_AT(TDriverSettings, Header, 40);
KV_AT(TDriverSettings, Footer, 81);
KV_AT(TDriverSettings, ProfileName, 122);
KV_AT(TDriverSettings, BlackGen, 384);
KV_AT(TDriverSettings, Gma, 424);
KV_AT(TDriverSettings, DitherMethod, 1976);
KV_AT(TDriverSettings, NoiseLevel, 1980);
KV_AT(TDriverSettings, ScreenAngles, 1984);
KV_AT(TDriverSettings, ResolutionX, 2048);
KV_AT(TDriverSettings, ResolutionY, 2052);
KV_AT(TDriverSettings, InkSet, 2056);
KV_AT(TDriverSettings, DotStyle, 2060);
KV_AT(TDriverSettings, Passes, 2064);
KV_AT(TDriverSettings, PrinterIndex, 2068);
KV_AT(TDriverSettings, OutputFile, 2072);
KV_AT(TDriverSettings, PageWidth, 2328);
KV_AT(TDriverSettings, PageHeight, 2332);
KV_STATIC_ASSERT(offsetof(TDriverSettings, Gma) + offsetof(TGmaRecord, Disabled) == 1968,
                 "Gma.Disabled inside the settings");

#undef KV_AT
#endif /* VANTOR_TX40_H */
