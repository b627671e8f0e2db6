// Microphone calibration files in the common text form, and the correction
// their curve gives a test signal's band.
//
// What a file holds (the rules of the programs that read these files: Room
// EQ Wizard's help, "Mic/Meter calibration file format",
// http://www.roomeqwizard.com/help/help_en-GB/html/calfiles.html, the
// Daqarta help on .CAL files, http://www.daqarta.com/dw_0ucc.htm, and the
// cal-file page of onyx3's Spectrum Analyzer,
// http://onyx3.com/SpectrumAnalyzer/cal/):
// - one point a line: frequency in Hz, the microphone's response in dB, and
//   an optional phase in degrees, separated by spaces, tabs or commas, with
//   a decimal point (REW asks for a blank after each comma; a line split by
//   blanks with a comma between digits has decimal commas, and is refused
//   rather than misread); the frequencies rise from line to line, and a
//   curve has at least two points;
// - lines that start with `*`, `"` or `;` are headers and comments, as are
//   blank lines and, before the first point, titles in words ("Microphone
//   calibration data"); a `;` after a point's numbers starts a comment.
//
// The sign: the dB of a line is the microphone's own deviation at that
// frequency, which the reading programs subtract from what they measure
// (REW: "the actual gain ... response of the microphone ... will then be
// subtracted"; Daqarta: "if a microphone has a peak of 3 dB at 2 kHz ... the
// 3 dB is subtracted"). So the correction at a frequency is the negative of
// the file's figure, and a microphone 1 dB hot reads 1 dB too high without it.
//
// The sensitivity header lines, and what they give:
// - `"Sens Factor =-1.23dB, SERNO: 1234567"`, the quoted first line of the
//   files miniDSP makes for each of its USB microphones (UMIK-1, UMIK-2):
//   the unit's sensitivity against the model's nominal one, in dB, with the
//   serial number. REW reads it, and needs no level calibration for these
//   microphones (the REW guide's measuring steps, as its Italian wiki gives
//   them: https://rew-wiki.it/index.php?title=Come_eseguire_correttamente_una_misura).
//   The file does not say the nominal it is relative to: the maker's data
//   sheet does (in dBFS at 94 dB SPL, for the gain the file's "AGain" names).
//   So the reader gives the raw figure; with the user's nominal,
//   dBFS at 94 dB SPL = nominal + Sens Factor (a positive factor is a more
//   sensitive unit).
// - `*1000Hz -40.3`, the starred first line of the files Dayton Audio gives
//   for its analogue microphones (EMM-6, iMM-6): the unit's
//   sensitivity at that frequency in dBV (re 1 V/Pa, so the volts a 94 dB SPL
//   tone gives), against the model's nominal -40 dBV; its curve is relative
//   to 1 kHz. Dayton Audio's answer, quoted in
//   https://forum.wiimhome.com/threads/room-correction-mics.4572/page-4:
//   "it's just the (baseline) sensitivity at 1 kHz". Volts become dBFS only
//   through the interface's gain: with the level in dBV that reads 0 dBFS
//   on the input, dBFS at 94 dB SPL = sensitivity dBV - full-scale dBV.
// Neither form fixes the dBFS at 94 dB SPL by itself; the Calibrate step,
// with a 94 dB calibrator on the microphone, measures it directly.
//
// For the help page: "Zelmora reads the calibration file your microphone's
// maker gives for its serial number: lines of frequency, dB and perhaps
// phase. The dB figures are the microphone's own deviation, so Zelmora
// subtracts them, averaged over the band of the test noise. A miniDSP file's
// "Sens Factor" and a Dayton Audio file's "*1000Hz" line state the unit's
// sensitivity; Zelmora shows them and asks for the one figure each lacks,
// the model's nominal dBFS at 94 dB or the input's full scale in dBV, or best
// a 94 dB calibrator held on the microphone sets the level (Calibrate)."
//
// Refusals are words with the line they concern: a file that is empty, too
// large (over 1 MiB), not text, with a line that is no frequency and dB
// pair, frequencies not rising or not above 0 Hz, or a dB figure beyond
// ±60 dB.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelmora::measure {

inline constexpr std::size_t kCalibrationFileBytesAtMost = 1024 * 1024;
inline constexpr double kCalibrationDbAtMost = 60.0;

struct CalibrationPoint {
    double frequencyHz = 0;
    double db = 0; // the microphone's deviation, not the correction
    std::optional<double> phaseDegrees;

    bool operator==(const CalibrationPoint&) const = default;
};

enum class SensitivityKind {
    SensFactorDb, // "Sens Factor =" : dB against the model's nominal dBFS at 94 dB SPL
    DbvPerPascal, // "*1000Hz" : dBV at 94 dB SPL at frequencyHz, an analogue figure
};

struct HeaderSensitivity {
    SensitivityKind kind = SensitivityKind::SensFactorDb;
    double figureDb = 0;
    double frequencyHz = 1000; // where the figure holds
    int line = 0;
    std::string serialNumber; // "SERNO:" of a Sens Factor line, when given
};

struct CalibrationCurve {
    std::vector<CalibrationPoint> points; // at least two, frequencies rising
    std::optional<HeaderSensitivity> sensitivity;
};

struct CalibrationError {
    int line = 0; // 0 when the refusal concerns the whole file
    std::string message;
};

using CalibrationRead = std::variant<CalibrationCurve, CalibrationError>;

// Reads a whole file's bytes; never throws.
CalibrationRead readCalibrationFile(std::string_view bytes);

// The microphone's deviation at a frequency: linear in dB between points on
// a log-frequency axis, held at the first and last point beyond them.
double curveDbAt(const CalibrationCurve& curve, double frequencyHz);

// The correction, in dB, to add to a level measured with pink noise (equal
// power per octave) limited to lowHz..highHz: the negative of the curve's
// deviation averaged by power over the band,
//   -10 log10( mean over log f of 10^(deviation / 10) ),
// exact for the interpolated curve. 500 Hz..2 kHz for the calibration
// noise, the whole audible band for broadband pink.
double bandCorrectionDb(const CalibrationCurve& curve, double lowHz, double highHz);

// The dBFS at 94 dB SPL a header figure gives once the user adds what the
// file lacks: for a Sens Factor, the model's nominal dBFS at 94 dB SPL; for
// a dBV sensitivity, the level in dBV that reads 0 dBFS on the input.
double dbfsAt94Spl(const HeaderSensitivity& sensitivity, double userFigureDb);

} // namespace zelmora::measure
