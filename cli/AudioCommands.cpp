#include "cli/AudioCommands.h"

#include "audio/AudioDevices.h"
#include "audio/AudioServer.h"
#include "audio/ChannelLayout.h"
#include "audio/InputReader.h"
#include "audio/TestSignalPlayer.h"
#include "engine/NumberText.h"
#include "measure/CalibrationFile.h"
#include "measure/Decibels.h"
#include "measure/LevelRamp.h"
#include "measure/PinkNoise.h"
#include "measure/SoundLevelMeter.h"
#include "measure/SplRule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <variant>

namespace zelmora::cli {

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUnusable = 2;
constexpr int kExitNotWritten = 3;
constexpr int kExitDeviceFailed = 4;

constexpr double kDefaultSeconds = 5.0;
// Long enough for any reading or level setting, short enough that a typo
// cannot leave noise running for hours.
constexpr double kMostSeconds = 600.0;
// The noise rises to its level over this time, as in the Measure window.
constexpr double kRampSeconds = 1.0;
// How long a server may take to begin playing beyond the noise's own time.
constexpr double kServerStartGraceSeconds = 5.0;
// Anything quieter than this is lost in any room's background.
constexpr double kQuietestNoiseDbfs = -80.0;
// The meter listens this long before its reading starts: Slow's average
// starts from silence and is 0.7 dB short of a steady level after 2 s of
// its own, 0.1 dB short after 4 s, so the maximum needs the room's level
// in it from the reading's first sample.
constexpr double kSettleSeconds = 2.0;
// A reading gets this long past its seconds for the first samples to come.
constexpr int kStartGraceMilliseconds = 5000;
// A line input's full scale is some +20 dBV at most; a microphone preamplifier
// at its highest gain reads full scale from a few millivolts.
constexpr double kLowestFullScaleDbv = -100.0;
constexpr double kHighestFullScaleDbv = 40.0;
// The dBFS at 94 dB SPL a microphone can read: as --dbfs-at-94 takes it.
constexpr double kLowestDbfsAt94 = -150.0;

enum class Command { ListDevices, Meter, Noise };
enum class Format { Text, Json };

struct AudioOptions {
    Command command = Command::ListDevices;
    Format format = Format::Text;
    std::optional<std::string> input;
    std::optional<std::string> output;
    std::optional<std::string> calibrationPath;
    std::optional<double> dbfsAt94;
    // What a calibration file's sensitivity line lacks, one for each form.
    std::optional<double> nominalDbfsAt94;
    std::optional<double> fullScaleDbv;
    measure::Weighting weighting = measure::Weighting::C;
    double seconds = kDefaultSeconds;
    std::string channel;
    audio::LayoutKind layout = audio::LayoutKind::Surround71;
    double levelDbfs = measure::kDefaultNoiseDbfs;
};

// An option's value refused: a message that names the option and what it takes.
struct Refusal {
    std::string message;
};

int refuseArguments(std::ostream& err, const std::string& message) {
    err << "zelmora-calc: " << message << "\n"
        << "Try 'zelmora-calc --help'.\n";
    return kExitUnusable;
}

// Nothing to play or read on: no server, no device, an unreadable file.
// The arguments were right, so no pointer to --help.
int refuseSound(std::ostream& err, const std::string& message) {
    err << "zelmora-calc: " << message << "\n";
    return kExitUnusable;
}

int writeOutput(std::ostream& out, std::ostream& err, std::string_view text) {
    errno = 0;
    out << text;
    out.flush();
    if (out) {
        return kExitDone;
    }
    const int error = errno;
    err << "zelmora-calc: cannot write the output";
    if (error != 0) {
        err << ": " << std::generic_category().message(error);
    }
    err << "\n";
    return kExitNotWritten;
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string_view weightingName(measure::Weighting weighting) {
    switch (weighting) {
    case measure::Weighting::A:
        return "A";
    case measure::Weighting::C:
        return "C";
    case measure::Weighting::Z:
        return "Z";
    }
    return "Z";
}

// Which option goes with which command, so one given to the wrong command
// is refused rather than quietly ignored.
bool belongsTo(std::string_view option, Command command) {
    if (option == "--format") {
        return command != Command::Noise;
    }
    if (option == "--seconds") {
        return command != Command::ListDevices;
    }
    if (option == "--input" || option == "--calibration" || option == "--dbfs-at-94" ||
        option == "--nominal-dbfs-at-94" || option == "--full-scale-dbv" ||
        option == "--weighting") {
        return command == Command::Meter;
    }
    return command == Command::Noise; // --output, --layout, --level
}

std::string_view commandName(Command command) {
    switch (command) {
    case Command::ListDevices:
        return "--list-devices";
    case Command::Meter:
        return "--meter";
    case Command::Noise:
        return "--noise";
    }
    return "";
}

std::optional<double> numberIn(std::string_view text, double low, double high) {
    const std::optional<double> value = parseNumber(text, '.');
    if (!value || *value < low || *value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<Refusal> readOptions(const std::vector<std::string>& args, AudioOptions& opt) {
    bool haveCommand = false;
    std::vector<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--list-devices" || arg == "--meter" || arg == "--noise") {
            if (haveCommand) {
                return Refusal{"give one of --list-devices, --meter and --noise"};
            }
            haveCommand = true;
            opt.command = arg == "--list-devices" ? Command::ListDevices
                          : arg == "--meter"      ? Command::Meter
                                                  : Command::Noise;
            if (opt.command == Command::Noise) {
                if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                    return Refusal{"--noise needs a channel code: LF, RF, CF, LS, RS, LR, RR, CR, "
                                   "SW1 to SW4"};
                }
                opt.channel = args[++i];
            }
            continue;
        }
        const bool takesValue =
            arg == "--format" || arg == "--input" || arg == "--output" || arg == "--calibration" ||
            arg == "--dbfs-at-94" || arg == "--nominal-dbfs-at-94" || arg == "--full-scale-dbv" ||
            arg == "--weighting" || arg == "--seconds" || arg == "--layout" || arg == "--level";
        if (!takesValue) {
            if (!arg.starts_with("-")) {
                return Refusal{"the audio commands take no setup file, not '" + std::string(arg) +
                               "'"};
            }
            return Refusal{"unknown option '" + std::string(arg) + "'"};
        }
        if (i + 1 >= args.size()) {
            return Refusal{std::string(arg) + " needs a value"};
        }
        const std::string_view value = args[++i];
        given.push_back(arg);
        if (arg == "--format") {
            if (value == "text") {
                opt.format = Format::Text;
            } else if (value == "json") {
                opt.format = Format::Json;
            } else {
                return Refusal{"--format needs text or json here, not '" + std::string(value) +
                               "'"};
            }
        } else if (arg == "--input" || arg == "--output") {
            if (value.empty()) {
                return Refusal{std::string(arg) + " needs a device id or description (see "
                                                  "--list-devices)"};
            }
            (arg == "--input" ? opt.input : opt.output) = std::string(value);
        } else if (arg == "--calibration") {
            if (value.empty()) {
                return Refusal{"--calibration needs a file name"};
            }
            opt.calibrationPath = std::string(value);
        } else if (arg == "--dbfs-at-94") {
            const auto db = numberIn(value, -150.0, 0.0);
            if (!db) {
                return Refusal{"--dbfs-at-94 needs the level the microphone reads at 94 dB SPL, "
                               "from -150 to 0 dBFS, not '" +
                               std::string(value) + "'"};
            }
            opt.dbfsAt94 = *db;
        } else if (arg == "--nominal-dbfs-at-94") {
            const auto db = numberIn(value, -150.0, 0.0);
            if (!db) {
                return Refusal{"--nominal-dbfs-at-94 needs the dBFS at 94 dB SPL the "
                               "microphone's data sheet gives for its model, from -150 to 0, "
                               "not '" +
                               std::string(value) + "'"};
            }
            opt.nominalDbfsAt94 = *db;
        } else if (arg == "--full-scale-dbv") {
            const auto dbv = numberIn(value, kLowestFullScaleDbv, kHighestFullScaleDbv);
            if (!dbv) {
                return Refusal{"--full-scale-dbv needs the level in dBV that reads 0 dBFS on the "
                               "input, from -100 to 40, not '" +
                               std::string(value) + "'"};
            }
            opt.fullScaleDbv = *dbv;
        } else if (arg == "--weighting") {
            if (value == "A" || value == "a") {
                opt.weighting = measure::Weighting::A;
            } else if (value == "C" || value == "c") {
                opt.weighting = measure::Weighting::C;
            } else if (value == "Z" || value == "z") {
                opt.weighting = measure::Weighting::Z;
            } else {
                return Refusal{"--weighting needs A, C or Z, not '" + std::string(value) + "'"};
            }
        } else if (arg == "--seconds") {
            const auto seconds = numberIn(value, 0.0, kMostSeconds);
            if (!seconds || *seconds <= 0.0) {
                return Refusal{"--seconds needs a time above 0 and at most 600 seconds, not '" +
                               std::string(value) + "'"};
            }
            opt.seconds = *seconds;
        } else if (arg == "--layout") {
            if (value == "stereo") {
                opt.layout = audio::LayoutKind::Stereo;
            } else if (value == "5.1") {
                opt.layout = audio::LayoutKind::Surround51;
            } else if (value == "7.1") {
                opt.layout = audio::LayoutKind::Surround71;
            } else {
                return Refusal{"--layout needs stereo, 5.1 or 7.1, not '" + std::string(value) +
                               "'"};
            }
        } else if (arg == "--level") {
            const std::optional<double> level = parseNumber(value, '.');
            if (level && *level > 0.0) {
                return Refusal{"--level " + std::string(value) +
                               " is above 0 dBFS, the loudest a device plays; the noise plays at "
                               "-20 dBFS unless told otherwise"};
            }
            if (!level || *level < kQuietestNoiseDbfs) {
                return Refusal{"--level needs a level from -80 to 0 dBFS, not '" +
                               std::string(value) + "'"};
            }
            opt.levelDbfs = *level;
        }
    }
    for (const std::string_view option : given) {
        if (!belongsTo(option, opt.command)) {
            return Refusal{std::string(option) + " does not go with " +
                           std::string(commandName(opt.command))};
        }
    }
    const char* headerOption = opt.nominalDbfsAt94 ? "--nominal-dbfs-at-94"
                               : opt.fullScaleDbv  ? "--full-scale-dbv"
                                                   : nullptr;
    if (opt.nominalDbfsAt94 && opt.fullScaleDbv) {
        return Refusal{"give one of --nominal-dbfs-at-94 and --full-scale-dbv: a calibration "
                       "file has one sensitivity line, and each completes one form of it"};
    }
    if (headerOption && opt.dbfsAt94) {
        return Refusal{std::string(headerOption) +
                       " and --dbfs-at-94 both set the microphone's level: give --dbfs-at-94 "
                       "alone, or " +
                       headerOption + " with the --calibration file it completes"};
    }
    if (headerOption && !opt.calibrationPath) {
        return Refusal{std::string(headerOption) +
                       " completes a calibration file's sensitivity line: give the file with "
                       "--calibration FILE"};
    }
    return std::nullopt;
}

// --- --list-devices -------------------------------------------------------

nlohmann::json devicesJson(const QList<QAudioDevice>& devices, const QAudioDevice& standard) {
    nlohmann::json list = nlohmann::json::array();
    for (const QAudioDevice& device : devices) {
        list.push_back({{"id", device.id().toStdString()},
                        {"description", device.description().toStdString()},
                        {"default", device.id() == standard.id()}});
    }
    return list;
}

std::string devicesText(const char* heading, const QList<QAudioDevice>& devices,
                        const QAudioDevice& standard) {
    std::string text = std::string(heading) + ":\n";
    if (devices.isEmpty()) {
        text += "  (none)\n";
    }
    for (const QAudioDevice& device : devices) {
        text += "  " + device.id().toStdString() + "  " + device.description().toStdString();
        if (device.id() == standard.id()) {
            text += "  (default)";
        }
        text += "\n";
    }
    return text;
}

int listDevices(const AudioOptions& opt, std::ostream& out, std::ostream& err) {
    const audio::AudioDevices devices;
    const QList<QAudioDevice> outputs = devices.outputs();
    const QList<QAudioDevice> inputs = devices.inputs();
    if (outputs.isEmpty() && inputs.isEmpty() && !audio::AudioServer::answers()) {
        return refuseSound(err, audio::AudioServer::unreachableMessage().toStdString());
    }
    if (opt.format == Format::Json) {
        const nlohmann::json doc = {{"outputs", devicesJson(outputs, devices.defaultOutput())},
                                    {"inputs", devicesJson(inputs, devices.defaultInput())}};
        return writeOutput(out, err, doc.dump(2) + "\n");
    }
    return writeOutput(out, err,
                       devicesText("Outputs", outputs, devices.defaultOutput()) + "\n" +
                           devicesText("Inputs", inputs, devices.defaultInput()));
}

// --- --meter ---------------------------------------------------------------

// The calibration file's curve, or why it cannot be used.
std::optional<std::string> readCalibration(const std::string& path,
                                           measure::CalibrationCurve& curve) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "cannot open the calibration file '" + path + "'. Check its name.";
    }
    std::string bytes;
    // One byte past the limit is enough to know it is too large.
    bytes.resize(measure::kCalibrationFileBytesAtMost + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    const measure::CalibrationRead read = measure::readCalibrationFile(bytes);
    if (const auto* error = std::get_if<measure::CalibrationError>(&read)) {
        std::string where = error->line > 0 ? ", line " + std::to_string(error->line) : "";
        return "the calibration file '" + path + "'" + where +
               " cannot be used: " + error->message +
               " Use the file your microphone's maker gives for its serial "
               "number, or give --dbfs-at-94 alone.";
    }
    curve = std::get<measure::CalibrationCurve>(read);
    return std::nullopt;
}

std::string figureText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Where the dBFS at 94 dB SPL of a reading came from.
struct LevelSource {
    std::optional<double> dbfsAt94;
    std::string key;         // the JSON's "dbfsAt94Source"
    std::string explanation; // a line of the text output, empty for a given level
};

// The dBFS at 94 dB SPL: --dbfs-at-94 as given, or the calibration file's
// sensitivity line completed by the option for its form; or why the two do
// not go together.
std::variant<LevelSource, std::string> levelSourceOf(const AudioOptions& opt,
                                                     const measure::CalibrationCurve* curve) {
    if (!opt.nominalDbfsAt94 && !opt.fullScaleDbv) {
        return LevelSource{opt.dbfsAt94, opt.dbfsAt94 ? "given" : "", ""};
    }
    const bool wantsSensFactor = opt.nominalDbfsAt94.has_value();
    const std::string option = wantsSensFactor ? "--nominal-dbfs-at-94" : "--full-scale-dbv";
    const std::string file = "the calibration file '" + opt.calibrationPath.value_or("") + "'";
    const std::optional<measure::HeaderSensitivity> header =
        curve ? curve->sensitivity : std::nullopt;
    if (!header) {
        return file + " has no sensitivity line (\"Sens Factor =\" or \"*1000Hz\") for " + option +
               " to complete. Give the microphone's --dbfs-at-94 instead.";
    }
    const bool isSensFactor = header->kind == measure::SensitivityKind::SensFactorDb;
    if (isSensFactor != wantsSensFactor) {
        return isSensFactor
                   ? file + " gives a Sens Factor (line " + std::to_string(header->line) +
                         "), the unit against its model's nominal: give --nominal-dbfs-at-94, the "
                         "nominal dBFS at 94 dB SPL from the data sheet, instead of "
                         "--full-scale-dbv."
                   : file + " gives the microphone's sensitivity in dBV (line " +
                         std::to_string(header->line) +
                         "): give --full-scale-dbv, the level in dBV that reads 0 dBFS on the "
                         "input, instead of --nominal-dbfs-at-94.";
    }
    const double userFigure = wantsSensFactor ? *opt.nominalDbfsAt94 : *opt.fullScaleDbv;
    const double dbfsAt94 = measure::dbfsAt94Spl(*header, userFigure);
    const std::string fromWhat =
        isSensFactor ? "the file's Sens Factor " + figureText(header->figureDb) +
                           " dB and the nominal " + figureText(userFigure) + " dBFS"
                     : "the file's sensitivity " + figureText(header->figureDb) + " dBV at " +
                           figureText(header->frequencyHz) + " Hz and the input's full scale " +
                           figureText(userFigure) + " dBV";
    if (dbfsAt94 > 0.0 || dbfsAt94 < kLowestDbfsAt94) {
        return fromWhat + " give " + figureText(dbfsAt94) +
               " dBFS at 94 dB SPL, which no microphone reads (-150 to 0): check " + option + ".";
    }
    return LevelSource{dbfsAt94, isSensFactor ? "sens-factor" : "dbv-sensitivity",
                       "Level rule: " + figureText(std::round(dbfsAt94 * 100.0) / 100.0) +
                           " dBFS at 94 dB SPL, from " + fromWhat + "\n"};
}

int meter(const AudioOptions& opt, std::ostream& out, std::ostream& err) {
    std::optional<measure::CalibrationCurve> curve;
    if (opt.calibrationPath) {
        curve.emplace();
        if (const auto problem = readCalibration(*opt.calibrationPath, *curve)) {
            return refuseSound(err, *problem);
        }
    }
    const auto source = levelSourceOf(opt, curve ? &*curve : nullptr);
    if (const auto* problem = std::get_if<std::string>(&source)) {
        return refuseSound(err, *problem);
    }
    const LevelSource& level = std::get<LevelSource>(source);
    const audio::AudioDevices devices;
    const QAudioDevice device =
        opt.input ? devices.findInput(QString::fromStdString(*opt.input)) : devices.defaultInput();
    if (device.isNull()) {
        return refuseSound(
            err, devices.inputNotFoundMessage(QString::fromStdString(opt.input.value_or("")))
                     .toStdString());
    }

    std::unique_ptr<measure::SoundLevelMeter> levelMeter;
    std::int64_t settling = 0;
    std::int64_t wanted = 0;
    audio::InputReader reader;
    QString failure;
    reader.setCallback([&](std::span<const float> block) {
        if (!levelMeter) {
            return;
        }
        if (settling > 0) {
            const auto heard = std::min(static_cast<std::size_t>(settling), block.size());
            levelMeter->process(block.first(heard));
            settling -= static_cast<std::int64_t>(heard);
            block = block.subspan(heard);
            if (settling > 0) {
                return;
            }
            levelMeter->reset();
        }
        if (levelMeter->sampleCount() >= wanted) {
            return;
        }
        const auto left = static_cast<std::size_t>(wanted - levelMeter->sampleCount());
        levelMeter->process(block.first(std::min(left, block.size())));
        if (levelMeter->sampleCount() >= wanted) {
            QCoreApplication::exit(0);
        }
    });
    QObject::connect(&reader, &audio::InputReader::failed, [&](const QString& message) {
        failure = message;
        QCoreApplication::exit(1);
    });
    if (!reader.start(device)) {
        return refuseSound(err, reader.errorString().toStdString());
    }
    measure::MeterSettings settings;
    settings.sampleRateHz = reader.sampleRateHz();
    settings.weighting = opt.weighting;
    settings.timeConstant = measure::TimeConstant::Slow;
    levelMeter = std::make_unique<measure::SoundLevelMeter>(settings);
    wanted = static_cast<std::int64_t>(opt.seconds * settings.sampleRateHz + 0.5);
    settling = static_cast<std::int64_t>(kSettleSeconds * settings.sampleRateHz);

    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        failure = QStringLiteral("The input %1 sent too little sound in %2 s to read. Check that "
                                 "it is not muted or used by another program, then try again.")
                      .arg(device.description())
                      .arg(kSettleSeconds + opt.seconds + kStartGraceMilliseconds / 1000.0);
        QCoreApplication::exit(1);
    });
    deadline.start(static_cast<int>((kSettleSeconds + opt.seconds) * 1000) +
                   kStartGraceMilliseconds);
    QCoreApplication::exec();
    reader.stop();
    if (!failure.isEmpty()) {
        err << "zelmora-calc: " << failure.toStdString() << " No level was read.\n";
        return kExitDeviceFailed;
    }

    const measure::MeterLevels dbfs = levelMeter->levelsDbfs();
    std::optional<measure::MeterLevels> spl;
    if (level.dbfsAt94) {
        measure::SplRule rule;
        rule.dbfsAt94 = *level.dbfsAt94;
        if (curve) {
            // The curve is averaged over the test noise's band: the meter is
            // read with that noise playing, and the calibrator's 1 kHz lies in it.
            rule.correctionDb = measure::bandCorrectionDb(*curve, measure::kCalibrationBandLowHz,
                                                          measure::kCalibrationBandHighHz);
        }
        spl = levelMeter->levelsDbSpl(rule);
    }
    const double peak = levelMeter->peakDbfs();
    const bool overload = levelMeter->overloaded();
    const std::string weighting(weightingName(opt.weighting));

    if (opt.format == Format::Json) {
        nlohmann::json doc = {{"input", device.id().toStdString()},
                              {"seconds", opt.seconds},
                              {"weighting", weighting},
                              {"timeWeighting", "slow"},
                              {"leqDbfs", dbfs.leq},
                              {"maximumDbfs", dbfs.maximum},
                              {"peakDbfs", peak},
                              {"overload", overload}};
        doc["leqDbSpl"] = spl ? nlohmann::json(spl->leq) : nlohmann::json(nullptr);
        doc["maximumDbSpl"] = spl ? nlohmann::json(spl->maximum) : nlohmann::json(nullptr);
        doc["dbfsAt94"] =
            level.dbfsAt94 ? nlohmann::json(*level.dbfsAt94) : nlohmann::json(nullptr);
        doc["dbfsAt94Source"] =
            level.dbfsAt94 ? nlohmann::json(level.key) : nlohmann::json(nullptr);
        return writeOutput(out, err, doc.dump(2) + "\n");
    }
    std::string text = "Input: " + device.id().toStdString() + " (" +
                       device.description().toStdString() + "), " + oneDecimal(opt.seconds) +
                       " s, " + weighting + "-weighted, Slow\n" + level.explanation;
    const auto row = [&](const char* name, double levelDbfs, std::optional<double> levelSpl) {
        // A meter's floor is no level the room had: digital silence.
        if (levelDbfs <= measure::kSilenceDbfs) {
            return std::string(name) + "silence (every sample 0)\n";
        }
        std::string line = std::string(name) + oneDecimal(levelDbfs) + " dBFS";
        if (levelSpl) {
            line += "  " + oneDecimal(*levelSpl) + " dB SPL";
        }
        return line + "\n";
    };
    text += row("Leq:      ", dbfs.leq, spl ? std::optional(spl->leq) : std::nullopt);
    text += row("Maximum:  ", dbfs.maximum, spl ? std::optional(spl->maximum) : std::nullopt);
    text += row("Peak:     ", peak, std::nullopt);
    if (overload) {
        text += "Overload: the input reached full scale, so the levels read low. Lower the input "
                "gain (or the noise level) and read again.\n";
    }
    if (curve && !spl) {
        const auto& header = curve->sensitivity;
        if (!header) {
            text += "The levels are in dBFS: for dB SPL give --dbfs-at-94 too (a calibration "
                    "file's curve corrects the level but does not set it).\n";
        } else if (header->kind == measure::SensitivityKind::SensFactorDb) {
            text += "The levels are in dBFS: for dB SPL give --nominal-dbfs-at-94, the model's "
                    "nominal dBFS at 94 dB SPL from its data sheet, which the file's Sens Factor "
                    "completes, or --dbfs-at-94.\n";
        } else {
            text += "The levels are in dBFS: for dB SPL give --full-scale-dbv, the level in dBV "
                    "that reads 0 dBFS on the input, which the file's sensitivity in dBV "
                    "completes, or --dbfs-at-94.\n";
        }
    }
    return writeOutput(out, err, text);
}

// --- --noise ---------------------------------------------------------------

int noise(const AudioOptions& opt, std::ostream& out, std::ostream& err) {
    const audio::ChannelLayout layout(opt.layout);
    const std::optional<audio::Position> position = layout.positionOf(opt.channel);
    if (!position) {
        return refuseArguments(err, layout.unplayableReason(opt.channel));
    }
    const audio::AudioDevices devices;
    const QAudioDevice device = opt.output ? devices.findOutput(QString::fromStdString(*opt.output))
                                           : devices.defaultOutput();
    if (device.isNull()) {
        return refuseSound(
            err, devices.outputNotFoundMessage(QString::fromStdString(opt.output.value_or("")))
                     .toStdString());
    }

    audio::TestSignalPlayer player;
    measure::PinkNoiseOptions noiseOptions;
    noiseOptions.sampleRateHz = player.sampleRateHz();
    noiseOptions.levelDbfs = opt.levelDbfs;
    noiseOptions.band = measure::NoiseBand::SpeakerCalibration;
    auto pink = std::make_shared<measure::PinkNoise>(noiseOptions);
    auto ramp = std::make_shared<measure::LevelRamp>(player.sampleRateHz(), kRampSeconds);
    player.setSource([pink, ramp](std::span<float> block) {
        pink->generate(block);
        ramp->apply(block);
    });
    QString failure;
    QObject::connect(&player, &audio::TestSignalPlayer::failed, [&](const QString& message) {
        failure = message;
        QCoreApplication::exit(1);
    });
    if (!player.start(device, layout, *position)) {
        return refuseSound(err, player.errorString().toStdString());
    }
    // The time counts what the server has played: a server may take a
    // second or more to begin a new stream, and that wait would otherwise
    // cut the noise short, the ramp's rise included.
    QElapsedTimer waited;
    waited.start();
    QTimer played;
    QObject::connect(&played, &QTimer::timeout, [&] {
        if (player.playedSeconds() >= opt.seconds) {
            QCoreApplication::exit(0);
        } else if (waited.elapsed() >
                   static_cast<qint64>((opt.seconds + kServerStartGraceSeconds) * 1000)) {
            failure = QStringLiteral("The sound server did not play the noise on \"%1\": check "
                                     "that no other program holds the device, then try again.")
                          .arg(device.description());
            QCoreApplication::exit(1);
        }
    });
    played.start(10);
    QCoreApplication::exec();
    player.stop();
    if (!failure.isEmpty()) {
        err << "zelmora-calc: " << failure.toStdString() << " The noise stopped.\n";
        return kExitDeviceFailed;
    }
    return writeOutput(out, err,
                       "Played " + oneDecimal(opt.seconds) +
                           " s of calibration noise (500 Hz to "
                           "2 kHz) at " +
                           oneDecimal(opt.levelDbfs) + " dBFS on " + opt.channel + " (" +
                           std::string(audio::positionName(*position)) + " of " +
                           std::string(layout.name()) + ", " + device.id().toStdString() + ").\n");
}

} // namespace

bool isAudioCommand(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--list-devices" || arg == "--meter" || arg == "--noise") {
            return true;
        }
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            return false;
        }
    }
    return false;
}

int runAudioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    AudioOptions opt;
    if (const auto refusal = readOptions(args, opt)) {
        return refuseArguments(err, refusal->message);
    }
    switch (opt.command) {
    case Command::ListDevices:
        return listDevices(opt, out, err);
    case Command::Meter:
        return meter(opt, out, err);
    case Command::Noise:
        return noise(opt, out, err);
    }
    return kExitUnusable;
}

} // namespace zelmora::cli
