/*
 * Writes debug text to stderr while one process-wide switch is on, and turns surface result codes
 * into readable names. Formatted text goes from DebugPrint to DebugOutput, the one place that
 * tests the switch and writes. LogDirectDrawError looks its code up in a fixed table and sends the
 * name down the same path. The environment sets the switch's first value and DebugSetEnabled can
 * replace it at any time.
 */
#include "platform/debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
// Hands out a reference to the one flag, so that the getter and the setter share it. The
// environment is read once, on the first call; only the presence of the variable counts, not its
// value.
bool& Enabled() {
  static bool enabled = std::getenv("TALMIREX_DEBUG") != nullptr;
  return enabled;
}
}  // namespace

bool DebugEnabled() { return Enabled(); }
// If this is the first use of the flag, the environment is read first and then overwritten, so the
// value given here wins in either order.
void DebugSetEnabled(bool on) { Enabled() = on; }

void DebugOutput(const char* text) {
  if (text && DebugEnabled()) std::fputs(text, stderr);
}

namespace {
// One row of the lookup table. The code is kept as unsigned 32 bits because the failure codes have
// their top bit set and would not fit a signed int as written.
struct ErrorName {
  uint32_t code;
  const char* name;
};

// Builds a full result code from its DirectDraw number. The low 16 bits of the base are zero, so
// the OR acts as an addition for numbers up to 65535: Dd(450) is 0x887601C2, as 450 is 0x1C2.
constexpr uint32_t Dd(uint32_t code) { return 0x88760000u | code; }

// The DirectDraw results by name; five are the general COM codes.
constexpr ErrorName kErrorNames[] = {
    {0x80004001, "DDERR_UNSUPPORTED"},
    {0x80004005, "DDERR_GENERIC"},
    {0x800401F0, "DDERR_NOTINITIALIZED"},
    {0x8007000E, "DDERR_OUTOFMEMORY"},
    {0x80070057, "DDERR_INVALIDPARAMS"},
    {Dd(5), "DDERR_ALREADYINITIALIZED"},
    {Dd(10), "DDERR_CANNOTATTACHSURFACE"},
    {Dd(20), "DDERR_CANNOTDETACHSURFACE"},
    {Dd(40), "DDERR_CURRENTLYNOTAVAIL"},
    {Dd(55), "DDERR_EXCEPTION"},
    {Dd(90), "DDERR_HEIGHTALIGN"},
    {Dd(95), "DDERR_INCOMPATIBLEPRIMARY"},
    {Dd(100), "DDERR_INVALIDCAPS"},
    {Dd(110), "DDERR_INVALIDCLIPLIST"},
    {Dd(130), "DDERR_INVALIDOBJECT"},
    {Dd(145), "DDERR_INVALIDPIXELFORMAT"},
    {Dd(150), "DDERR_INVALIDRECT"},
    {Dd(160), "DDERR_LOCKEDSURFACES"},
    {Dd(170), "DDERR_NO3D"},
    {Dd(180), "DDERR_NOALPHAHW"},
    {Dd(205), "DDERR_NOCLIPLIST"},
    {Dd(210), "DDERR_NOCOLORCONVHW"},
    {Dd(212), "DDERR_NOCOOPERATIVELEVELSET"},
    {Dd(215), "DDERR_NOCOLORKEY"},
    {Dd(220), "DDERR_NOCOLORKEYHW"},
    {Dd(222), "DDERR_NODIRECTDRAWSUPPORT"},
    {Dd(225), "DDERR_NOEXCLUSIVEMODE"},
    {Dd(230), "DDERR_NOFLIPHW"},
    {Dd(240), "DDERR_NOGDI"},
    {Dd(250), "DDERR_NOMIRRORHW"},
    {Dd(255), "DDERR_NOTFOUND"},
    {Dd(260), "DDERR_NOOVERLAYHW"},
    {Dd(280), "DDERR_NORASTEROPHW"},
    {Dd(290), "DDERR_NOROTATIONHW"},
    {Dd(310), "DDERR_NOSTRETCHHW"},
    {Dd(316), "DDERR_NOT4BITCOLOR"},
    {Dd(317), "DDERR_NOT4BITCOLORINDEX"},
    {Dd(320), "DDERR_NOT8BITCOLOR"},
    {Dd(330), "DDERR_NOTEXTUREHW"},
    {Dd(335), "DDERR_NOVSYNCHW"},
    {Dd(340), "DDERR_NOZBUFFERHW"},
    {Dd(350), "DDERR_NOZOVERLAYHW"},
    {Dd(360), "DDERR_OUTOFCAPS"},
    {Dd(380), "DDERR_OUTOFVIDEOMEMORY"},
    {Dd(382), "DDERR_OVERLAYCANTCLIP"},
    {Dd(384), "DDERR_OVERLAYCOLORKEYONLYONEACTIVE"},
    {Dd(387), "DDERR_PALETTEBUSY"},
    {Dd(400), "DDERR_COLORKEYNOTSET"},
    {Dd(410), "DDERR_SURFACEALREADYATTACHED"},
    {Dd(420), "DDERR_SURFACEALREADYDEPENDENT"},
    {Dd(430), "DDERR_SURFACEBUSY"},
    {Dd(435), "DDERR_CANTLOCKSURFACE"},
    {Dd(440), "DDERR_SURFACEISOBSCURED"},
    {Dd(450), "DDERR_SURFACELOST"},
    {Dd(460), "DDERR_SURFACENOTATTACHED"},
    {Dd(470), "DDERR_TOOBIGHEIGHT"},
    {Dd(480), "DDERR_TOOBIGSIZE"},
    {Dd(490), "DDERR_TOOBIGWIDTH"},
    {Dd(510), "DDERR_UNSUPPORTEDFORMAT"},
    {Dd(520), "DDERR_UNSUPPORTEDMASK"},
    {Dd(537), "DDERR_VERTICALBLANKINPROGRESS"},
    {Dd(540), "DDERR_WASSTILLDRAWING"},
    {Dd(560), "DDERR_XALIGN"},
    {Dd(561), "DDERR_INVALIDDIRECTDRAWGUID"},
    {Dd(562), "DDERR_DIRECTDRAWALREADYCREATED"},
    {Dd(563), "DDERR_NODIRECTDRAWHW"},
    {Dd(564), "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {Dd(565), "DDERR_NOEMULATION"},
    {Dd(566), "DDERR_REGIONTOOSMALL"},
    {Dd(567), "DDERR_CLIPPERISUSINGHWND"},
    {Dd(568), "DDERR_NOCLIPPERATTACHED"},
    {Dd(569), "DDERR_NOHWND"},
    {Dd(570), "DDERR_HWNDSUBCLASSED"},
    {Dd(571), "DDERR_HWNDALREADYSET"},
    {Dd(572), "DDERR_NOPALETTEATTACHED"},
    {Dd(573), "DDERR_NOPALETTEHW"},
    {Dd(574), "DDERR_BLTFASTCANTCLIP"},
    {Dd(575), "DDERR_NOBLTHW"},
    {Dd(576), "DDERR_NODDROPSHW"},
    {Dd(577), "DDERR_OVERLAYNOTVISIBLE"},
    {Dd(578), "DDERR_NOOVERLAYDEST"},
    {Dd(579), "DDERR_INVALIDPOSITION"},
    {Dd(580), "DDERR_NOTAOVERLAYSURFACE"},
    {Dd(581), "DDERR_EXCLUSIVEMODEALREADYSET"},
    {Dd(582), "DDERR_NOTFLIPPABLE"},
    {Dd(583), "DDERR_CANTDUPLICATE"},
    {Dd(584), "DDERR_NOTLOCKED"},
    {Dd(585), "DDERR_CANTCREATEDC"},
    {Dd(586), "DDERR_NODC"},
    {Dd(587), "DDERR_WRONGMODE"},
    {Dd(588), "DDERR_IMPLICITLYCREATED"},
    {Dd(589), "DDERR_NOTPALETTIZED"},
    {Dd(590), "DDERR_UNSUPPORTEDMODE"},
    {Dd(591), "DDERR_NOMIPMAPHW"},
    {Dd(592), "DDERR_INVALIDSURFACETYPE"},
    {Dd(600), "DDERR_NOOPTIMIZEHW"},
    {Dd(601), "DDERR_NOTLOADED"},
    {Dd(602), "DDERR_NOFOCUSWINDOW"},
    {Dd(620), "DDERR_DCALREADYCREATED"},
    {Dd(630), "DDERR_NONONLOCALVIDMEM"},
    {Dd(640), "DDERR_CANTPAGELOCK"},
    {Dd(660), "DDERR_CANTPAGEUNLOCK"},
    {Dd(680), "DDERR_NOTPAGELOCKED"},
    {Dd(690), "DDERR_MOREDATA"},
    {Dd(695), "DDERR_VIDEONOTACTIVE"},
    {Dd(699), "DDERR_DEVICEDOESNTOWNSURFACE"},
};
}  // namespace

// Gives a string literal, which lives as long as the program and must not be freed.
const char* DirectDrawErrorName(Result code) {
  // A plain scan from the top: the first row with the code wins, so a code listed twice would keep
  // its earlier name. The cast brings the enum value to the table's unsigned form before
  // comparing.
  for (const ErrorName& e : kErrorNames)
    if (e.code == uint32_t(code)) return e.name;
  return "default";
}

// There is no test for success here: whatever code is passed gives a line while debug output is
// on, and one without a row in the table reads "error = default".
void LogDirectDrawError(Result code) { DebugPrint("error = %s\n", DirectDrawErrorName(code)); }

// The text is formatted even while debug output is off, since the switch is tested only in
// DebugOutput. The arguments are therefore evaluated and must match the format in either case.
void DebugPrint(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  // The limit of 501 counts the closing zero, which leaves 500 characters of text. Longer text is
  // cut there and loses its final newline with the rest, because none is added afterwards.
  vsnprintf(buffer, 501, format, args);
  va_end(args);
  DebugOutput(buffer);
}
