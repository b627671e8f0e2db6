/*
 * Turns JSON text into a SetupDocument or one error message. readSetupDocument first parses the
 * text into a JSON tree, with limitDepth watching the nesting, then parse walks the tree and fills
 * a document that starts from the defaults. The helpers below parse throw Invalid at the first
 * problem, and readSetupDocument turns that into the SetupError, so a half-filled document never
 * reaches the caller. Keys are looked up by name, so their order in the file does not matter, but
 * parse itself must read the speaker count and the unit before the parts checked against them.
 */
#include "setup/SetupReader.h"

#include "engine/NearFieldDistances.h"
#include "engine/NumberText.h"
#include "engine/ReportTarget.h"
#include "engine/SystemHeadroom.h"
#include "setup/JsonExcerpt.h"
#include "setup/JsonSyntaxMessage.h"
#include "setup/SetupFormat.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <exception>
#include <new>
#include <optional>
#include <set>
#include <string_view>

namespace zelmora::setup {

namespace {

using nlohmann::json;

// Carries a finished message from any check up to readSetupDocument. It does not derive from
// std::exception, so it needs the catch clause of its own there.
struct Invalid {
    std::string message;
};

const char* const kNoMemory = "there is not enough memory to read the setup";

// Far deeper than any setup (its fields sit four levels down), shallow
// enough that nothing walking the document recursively can run out of stack.
constexpr int kMaxDepth = 100;

// A type of its own, so that the catch clauses can tell too much nesting from broken JSON, which
// arrives as json::exception.
struct TooDeep {};

// Refuses a container that would open level kMaxDepth + 1 while the parser
// reads it, before the document holds anything that deep.
bool limitDepth(int depth, json::parse_event_t event, json& /*parsed*/) {
    // The outermost container starts at depth 0, so the hundredth level starts at 99 and passes,
    // and the next one starts at 100 and is refused. Values that are not containers open no level
    // and are let through.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxDepth) {
        throw TooDeep{};
    }
    return true;
}

// A value as a message quotes it: a setup's value can be megabytes long.
std::string describe(const json& v) {
    return jsonExcerpt(v);
}

// Refusing unknown keys makes a misspelt one an error instead of a value silently left at its
// default. `where` names the object in the message. A new key in the format has to be added to the
// `allowed` set of its object.
void onlyKeys(const json& object, std::string_view where, std::set<std::string> allowed) {
    for (const auto& [key, value] : object.items()) {
        if (!allowed.contains(key)) {
            throw Invalid{"unknown key \"" + textExcerpt(key) + "\" in " + std::string(where)};
        }
    }
}

// The callers have checked that the key is there; at() would otherwise throw the library's
// exception, which ends in the general message. The returned reference points into `parent` and
// lasts as long as the parsed tree.
const json& objectAt(const json& parent, const char* key, std::string_view where) {
    const json& v = parent.at(key);
    if (!v.is_object()) {
        throw Invalid{std::string(where) + "." + key + " must be an object"};
    }
    return v;
}

// A field's text as the user would have typed it: JSON strings as they
// stand, JSON numbers written back with "." as the decimal mark.
std::string fieldText(const json& v, const std::string& where) {
    // A string is taken without checking that it is a number, because a setup keeps what was
    // typed. True, false, null, lists and objects are refused below.
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_number_integer() || v.is_number_unsigned()) {
        return v.dump();
    }
    if (v.is_number_float()) {
        return v.dump(); // shortest round-trip form, "." decimal mark
    }
    throw Invalid{where + " must be a text or a number, not " + describe(v)};
}

std::optional<Channel> channelFromCode(std::string_view code) {
    for (const Channel c : kReportOrder) {
        if (channelCode(c) == code) {
            return c;
        }
    }
    return std::nullopt;
}

bool isZeroText(const std::string& text) {
    const auto v = parseNumber(text, '.');
    // Both tests are needed: a text that is no number gives an empty result, which must not count
    // as zero. The comparison is by value, so other spellings of zero pass as well as "0".
    return v && *v == 0;
}

// A channel that is not in use has disabled fields that the speaker count
// reset to "0"; any other value cannot have come from the window.
void requireZeroWhenInactive(Channel c, int speakers, const char* field, const std::string& text,
                             const std::string& where) {
    // An active channel may hold any text. For an inactive one even a text that is not a number is
    // refused, since isZeroText is false for it.
    if (!isActive(c, speakers) && !isZeroText(text)) {
        throw Invalid{where + "." + field + " is \"" + textExcerpt(text) + "\", but " +
                      std::string(channelCode(c)) + " is not in use with " +
                      std::to_string(speakers) + " speakers (its fields hold 0)"};
    }
}

// Comes before every other check: a newer file may hold keys this build
// does not know, and its reader should learn why rather than which key.
void requireKnownFormat(const json& doc) {
    if (doc.contains("format")) {
        const json& f = doc.at("format");
        // A `format` that is not a string also compares unequal and is refused here. A file
        // without the key passes.
        if (f != kSetupFormatName) {
            throw Invalid{"the file is not a Zelmora setup: its format is " + describe(f) +
                          ", not \"" + kSetupFormatName + "\""};
        }
    }
    if (doc.contains("version")) {
        const json& v = doc.at("version");
        // A version such as 2.0 is a float in JSON and is refused, as is 0. A number too large for
        // long long turns negative in the conversion and so fails the lower bound too.
        if (!v.is_number_integer() || v.get<long long>() < 1) {
            throw Invalid{"version must be a whole number from 1, not " + describe(v)};
        }
        // With kSetupFormatVersion at 3, versions 1 to 3 go on and 4 stops here. The version is
        // not used afterwards: the keys that are present decide what is read.
        if (v.get<long long>() > kSetupFormatVersion) {
            throw Invalid{"the setup was written by a newer Zelmora (setup version " +
                          std::to_string(v.get<long long>()) + "); this Zelmora reads version " +
                          std::to_string(kSetupFormatVersion) + ". Update Zelmora to open it."};
        }
    }
}

// The texts of `keys` that `object` holds, into `texts` (in order); a key
// it does not hold keeps its text.
void readTexts(const json& object, const std::string& where,
               std::initializer_list<std::pair<const char*, std::string*>> keys) {
    // The pointers lead into the caller's struct, so a missing key leaves the default already
    // there. `where` and the key together name the field in a message, as in heights[0].amp.
    for (const auto& [key, text] : keys) {
        if (object.contains(key)) {
            *text = fieldText(object.at(key), where + "." + key);
        }
    }
}

const json& arrayAt(const json& value, const std::string& where, std::size_t most) {
    if (!value.is_array()) {
        throw Invalid{where + " must be a list"};
    }
    // Checked before any entry is read, so a list far too long costs no work on its entries.
    // Exactly `most` entries are still accepted.
    if (value.size() > most) {
        throw Invalid{where + " holds " + std::to_string(value.size()) + " entries; a setup has " +
                      std::to_string(most) + " at most"};
    }
    return value;
}

std::vector<SetupHeight> readHeights(const json& list) {
    static const std::set<std::string> kCodes{"TFL", "TFR", "TML", "TMR", "TRL", "TRR"};
    std::vector<SetupHeight> heights;
    std::set<std::string> seen;
    for (const json& entry : arrayAt(list, "heights", kMaxHeightChannels)) {
        // Each accepted entry is added and a refused one ends the reading, so the number of
        // heights so far is also the index of this entry: the third one is named heights[2].
        const std::string where = "heights[" + std::to_string(heights.size()) + "]";
        if (!entry.is_object()) {
            throw Invalid{where + " must be an object"};
        }
        onlyKeys(entry, where, {"channel", "amp", "sen", "dis"});
        SetupHeight h;
        // The order of the tests matters: get<std::string>() on a value that is not a string would
        // throw the library's exception instead of this message.
        if (!entry.contains("channel") || !entry.at("channel").is_string() ||
            !kCodes.contains(entry.at("channel").get<std::string>())) {
            throw Invalid{where + ".channel must be one of TFL, TFR, TML, TMR, TRL, TRR"};
        }
        h.channel = entry.at("channel").get<std::string>();
        // insert() reports false for a code already in the set, so a channel can have one entry at
        // most.
        if (!seen.insert(h.channel).second) {
            throw Invalid{where + ".channel " + h.channel + " is there twice"};
        }
        readTexts(entry, where, {{"amp", &h.amp}, {"sen", &h.sen}, {"dis", &h.dis}});
        heights.push_back(std::move(h));
    }
    return heights;
}

SetupSubwoofers readSubwoofers(const json& object) {
    static const std::set<std::string> kNames{"SW1", "SW2", "SW3", "SW4"};
    onlyKeys(object, "subwoofers", {"roomGain", "bassManagement", "lfeTarget", "units"});
    SetupSubwoofers subs;
    readTexts(object, "subwoofers", {{"roomGain", &subs.roomGain}, {"lfeTarget", &subs.lfeTarget}});
    if (object.contains("bassManagement")) {
        if (!object.at("bassManagement").is_boolean()) {
            throw Invalid{"subwoofers.bassManagement must be true or false"};
        }
        subs.bassManagement = object.at("bassManagement").get<bool>();
    }
    // Room gain, bass management and the LFE target can stand without any subwoofer; the list then
    // stays empty.
    if (!object.contains("units")) {
        return subs;
    }
    std::set<std::string> seen;
    for (const json& entry :
         arrayAt(object.at("units"), "subwoofers.units", zelmora::kMaxSubwoofers)) {
        const std::string where = "subwoofers.units[" + std::to_string(subs.units.size()) + "]";
        if (!entry.is_object()) {
            throw Invalid{where + " must be an object"};
        }
        onlyKeys(entry, where, {"name", "amp", "sen", "maxSpl", "dis"});
        SetupSubwoofer sw;
        if (!entry.contains("name") || !entry.at("name").is_string() ||
            !kNames.contains(entry.at("name").get<std::string>())) {
            throw Invalid{where + ".name must be one of SW1, SW2, SW3, SW4"};
        }
        sw.name = entry.at("name").get<std::string>();
        if (!seen.insert(sw.name).second) {
            throw Invalid{where + ".name " + sw.name + " is there twice"};
        }
        // The file has no key for the kind: the presence of maxSpl decides it, whatever its value,
        // so a maxSpl of 0 still means powered.
        sw.powered = entry.contains("maxSpl");
        // Refused rather than letting one side win, since the fields of the other would be dropped
        // without a word.
        if (sw.powered && (entry.contains("amp") || entry.contains("sen"))) {
            throw Invalid{where + " is powered (maxSpl) and passive (amp, sen) at once"};
        }
        // After the check above, the texts of the other kind cannot be in the entry and keep their
        // "0".
        readTexts(entry, where,
                  {{"amp", &sw.amp}, {"sen", &sw.sen}, {"maxSpl", &sw.maxSpl}, {"dis", &sw.dis}});
        subs.units.push_back(std::move(sw));
    }
    return subs;
}

// No key is required at the top level, so an empty object gives the windows' start-up state. Later
// steps depend on earlier ones: the channel checks use in.speakerCount, and the range of `near`
// uses in.unit.
SetupDocument parse(const json& doc) {
    if (!doc.is_object()) {
        throw Invalid{"the setup must be a JSON object"};
    }
    requireKnownFormat(doc);
    onlyKeys(doc, "the setup",
             {"format", "version", "speakers", "unit", "lossPerDoubling", "channels", "advanced",
              "report", "heights", "subwoofers"});

    SetupDocument in;
    // Read before the channels and the advanced rows, whose fields must hold 0 when their channel
    // is not in use. Without the key the default of 2 speakers applies to those checks as well.
    if (doc.contains("speakers")) {
        const json& s = doc.at("speakers");
        if (!s.is_number_integer() || s.get<long long>() < kMinSpeakers ||
            s.get<long long>() > kMaxSpeakers) {
            throw Invalid{"speakers must be a whole number from 1 to 7, not " + describe(s)};
        }
        in.speakerCount = s.get<int>();
    }
    if (doc.contains("unit")) {
        const json& u = doc.at("unit");
        // Comparing the JSON value itself means a number or a list is simply unequal to both words
        // and gets the message below. The words must match exactly, in lower case.
        if (u == "feet") {
            in.unit = DistanceUnit::Feet;
        } else if (u == "meters") {
            in.unit = DistanceUnit::Meters;
        } else {
            throw Invalid{"unit must be \"feet\" or \"meters\", not " + describe(u)};
        }
    }
    if (doc.contains("report")) {
        const json& report = objectAt(doc, "report", "the setup");
        onlyKeys(report, "report", {"target", "safetyMargin"});
        // Unlike the other parts, a report needs both its keys: filling one in from the default
        // could pair a target with a margin the user never accepted together.
        for (const char* key : {"target", "safetyMargin"}) {
            if (!report.contains(key)) {
                throw Invalid{std::string("report.") + key + " is missing"};
            }
        }
        SetupReportTarget target;
        target.target = fieldText(report.at("target"), "report.target");
        target.safetyMargin = fieldText(report.at("safetyMargin"), "report.safetyMargin");
        // The report window keeps only values it accepted.
        const auto read = readReportTarget(target.target, target.safetyMargin, '.');
        if (const auto* refusal = std::get_if<std::string>(&read)) {
            // The window's sentence, as one part of the file's message.
            std::string part = *refusal;
            // Lowers the first letter and drops the final full stop, so the sentence can follow
            // "report: ". The refusal must not be empty, as front() needs a character, and the
            // cast to unsigned char is there because tolower() is undefined for a negative char.
            part.front() =
                static_cast<char>(std::tolower(static_cast<unsigned char>(part.front())));
            if (part.back() == '.') {
                part.pop_back();
            }
            throw Invalid{"report: " + part};
        }
        // Set after both texts were accepted, so a document with a reportTarget from a file holds
        // a pair the report window would take.
        in.reportTarget = std::move(target);
    }
    if (doc.contains("lossPerDoubling")) {
        in.lossPerDoubling = fieldText(doc.at("lossPerDoubling"), "lossPerDoubling");
    }
    if (doc.contains("heights")) {
        in.heights = readHeights(doc.at("heights"));
    }
    if (doc.contains("subwoofers")) {
        in.subwoofers = readSubwoofers(objectAt(doc, "subwoofers", "the setup"));
    }

    if (doc.contains("channels")) {
        const json& channels = objectAt(doc, "channels", "the setup");
        for (const auto& [code, fields] : channels.items()) {
            // The key itself names the channel, so it is checked against the codes before it is
            // used to find a place in the document.
            const auto c = channelFromCode(code);
            if (!c) {
                throw Invalid{"unknown channel \"" + textExcerpt(code) + "\" in channels"};
            }
            const std::string where = "channels." + code;
            if (!fields.is_object()) {
                throw Invalid{where + " must be an object"};
            }
            onlyKeys(fields, where, {"amp", "sen", "dis", "sig", "rec"});
            SetupChannel& t = in.channel(*c);
            // familyCode gives the file's key for each family, so these codes and the list passed
            // to onlyKeys must agree: a code missing from that list would be refused as unknown.
            for (const Family family : kResetOrder) {
                const std::string key(familyCode(family));
                if (fields.contains(key)) {
                    t[family] = fieldText(fields.at(key), where + "." + key);
                    // The text is checked after it is stored, which does no harm: a refusal throws
                    // and the whole document is given up.
                    requireZeroWhenInactive(*c, in.speakerCount, key.c_str(), t[family], where);
                }
            }
        }
    }

    if (doc.contains("advanced")) {
        const json& adv = objectAt(doc, "advanced", "the setup");
        onlyKeys(adv, "advanced", {"enabled", "channels"});
        if (adv.contains("enabled")) {
            // The rows below are read and checked even when this is false, so readings saved with
            // the advanced window off are kept.
            if (!adv.at("enabled").is_boolean()) {
                throw Invalid{"advanced.enabled must be true or false"};
            }
            in.advanced = adv.at("enabled").get<bool>();
        }
        if (adv.contains("channels")) {
            const json& channels = objectAt(adv, "channels", "advanced");
            for (const auto& [code, fields] : channels.items()) {
                const auto c = channelFromCode(code);
                if (!c) {
                    throw Invalid{"unknown channel \"" + textExcerpt(code) +
                                  "\" in advanced.channels"};
                }
                const std::string where = "advanced.channels." + code;
                if (!fields.is_object()) {
                    throw Invalid{where + " must be an object"};
                }
                onlyKeys(fields, where, {"near", "nearSpl", "spotSpl"});
                SetupMeasurement& row = in.measurement(*c);
                if (fields.contains("near")) {
                    const json& k = fields.at("near");
                    // The advanced window's lists always show the main unit.
                    const int size = nearFieldCount(in.unit);
                    // The length of the list depends on the unit, so an index can be valid in one
                    // and not in the other. With a list of 5, the indices 0 to 4 pass and 5 is
                    // refused.
                    if (!k.is_number_integer() || k.get<long long>() < 0 ||
                        k.get<long long>() >= size) {
                        throw Invalid{where + ".near must be a list index from 0 to " +
                                      std::to_string(size - 1) + ", not " + describe(k)};
                    }
                    row.nearIndex = k.get<int>();
                }
                if (fields.contains("nearSpl")) {
                    row.nearSpl = fieldText(fields.at("nearSpl"), where + ".nearSpl");
                    requireZeroWhenInactive(*c, in.speakerCount, "nearSpl", row.nearSpl, where);
                }
                if (fields.contains("spotSpl")) {
                    row.spotSpl = fieldText(fields.at("spotSpl"), where + ".spotSpl");
                    requireZeroWhenInactive(*c, in.speakerCount, "spotSpl", row.spotSpl, where);
                }
            }
        }
    }
    return in;
}

} // namespace

std::variant<SetupDocument, SetupError> readSetupDocument(const std::string& jsonText) {
    json doc;
    try {
        // The callback is what stops deep nesting while the tree is still being built; a check
        // afterwards would come too late for the parser.
        doc = json::parse(jsonText, limitDepth);
    } catch (const TooDeep&) {
        return SetupError{"the setup nests more than " + std::to_string(kMaxDepth) +
                          " levels deep"};
    } catch (const json::exception&) {
        // Broken JSON, or a number beyond the range of a double.
        return SetupError{jsonSyntaxMessage(jsonText)};
    } catch (const std::bad_alloc&) {
        return SetupError{kNoMemory};
    }
    try {
        // The checks run on a finished tree that outlives the call, so the references the helpers
        // return stay valid. Of the clauses below, bad_alloc must come before std::exception, its
        // base class, or running out of memory would be reported as a wrong value.
        return parse(doc);
    } catch (const Invalid& e) {
        return SetupError{e.message};
    } catch (const std::bad_alloc&) {
        return SetupError{kNoMemory};
    } catch (const std::exception&) {
        // Every value is checked before it is taken; the library's words
        // would tell the user nothing more.
        return SetupError{"the setup could not be read: a value is not what a setup holds"};
    }
}

} // namespace zelmora::setup
