// Updating a game from its published results, downloaded from a server of the test's own on the
// loopback address: the files are made from the shipped histories, and a history that stops
// short of them must come out equal to the whole of it, or, on any fault, stay as it was.
#include "PublishedResults.h"
#include "ResultsServer.h"
#include "TempDir.h"

#include "store/EntryStore.h"
#include "store/GameCatalog.h"
#include "store/StoreLock.h"
#include "update/CurlDownload.h"
#include "update/ResultsUpdate.h"
#include "update/SourceAddress.h"
#include "update/SourceValidator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace zemplor {
namespace {

using fixture::Layout;
using fixture::Order;
using fixture::TempDir;

// One game as the tests need it: the catalogue id to look its history up by, and the two shipped
// files a published file is built from. The file names and the id have to belong together, because
// the rows served come from the files while the expected history comes from the catalogue.
struct GameFiles {
    std::string id;
    std::string shipped;  // its history, data/games/
    std::string earlier;  // the format before it, whose drawings the published file holds too
    Layout layout;
};

const GameFiles Powerball {"powerball-2015", "powerball-2015.txt", "powerball-2012.txt", Layout::Powerball};
const GameFiles MegaMillions {"megamillions-2025", "megamillions-2025.txt", "megamillions-2017.txt", Layout::MegaMillions};

// The whole built-in history of a game, and the same cut after `count` drawings.
History Whole(const std::string& id) { return GameHistory(*FindGame(id)); }

// Copies the first count drawings together with their dates, so that drawing k keeps its own date.
// The count has to lie between 0 and the number of drawings of the game, since it is added to the
// begin iterators as it is. A prefix of 1380 out of Powerball's 1390 leaves drawings 1380 to 1389
// for an update to bring back.
History Prefix(const std::string& id, int count)
{
    // The id has to be one the catalogue knows, for the result of the lookup is dereferenced at
    // once.
    const CatalogGame& g = *FindGame(id);
    std::vector<DrawRecord> draws(g.draws.begin(), g.draws.begin() + count);
    std::vector<CivilDate> dates(g.dates.begin(), g.dates.begin() + count);
    return History(g.game, ArchiveTable(draws), dates);
}

// The published file of a game: the last drawings of the earlier format, then all of its own.
std::string Published(const GameFiles& g, Order order = Order::NewestFirst)
{
    auto earlier = fixture::ReadShipped(g.earlier);
    auto own = fixture::ReadShipped(g.shipped);
    // The earlier file must hold at least 30 drawings for this range to be valid. For Powerball
    // the list grows to 30 + 1390 = 1420 drawings, oldest first, and the 30 in front are rows an
    // update must pass over without counting or refusing them.
    std::vector<fixture::ShippedDrawing> all(earlier.end() - 30, earlier.end());
    all.insert(all.end(), own.begin(), own.end());
    return fixture::PublishedFile(all, g.layout, order);
}

// The assertions are fatal, but they leave this function only: a test that calls it goes on after
// a failure. The loop stops at the first drawing that differs, so a shifted history reports one
// index and not hundreds.
void ExpectSameHistory(const History& got, const History& want)
{
    // The count is compared first because the loop runs to the length of the wanted history and
    // would otherwise index past the end of a shorter one.
    ASSERT_EQ(got.DrawCount(), want.DrawCount());
    for (int k = 0; k < want.DrawCount(); ++k) {
        ASSERT_EQ(got.Archive()[k], want.Archive()[k]) << "drawing " << k;
        ASSERT_EQ(got.DateOf(k), want.DateOf(k)) << "drawing " << k;
    }
}

// Runs the update in the test's own process against a real HTTP server. The served files, the
// request log and the store all lie under one temporary folder, so a test can look at what was
// asked for and what was written.
class ResultsUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder exists before the server is given it. A fatal failure in SetUp keeps the
        // test's body from running, so no test goes on with a server that has no port.
        std::filesystem::create_directories(m_dir / "serve");
        m_server = std::make_unique<fixture::ResultsServer>(m_dir / "serve", m_dir / "requests.log");
        ASSERT_GT(m_server->port(), 0);
    }

    void Serve(const std::string& name, const std::string& text) { m_dir.Write("serve/" + name, text); }

    // The folder depends on the game and not on how many drawings the history holds, so a cut
    // history and the whole one of a game share it.
    std::filesystem::path StoreDir(const History& h) { return GameStoreDir(m_dir / "data", h.game()); }

    // The settings are taken by value and their url is overwritten, so a caller fills in just the
    // other fields and can use the same object again. The download is the real one over curl, not
    // a stub.
    UpdateResult Update(const History& base, const std::string& url, UpdateSettings settings = {})
    {
        settings.url = url;
        return RunUpdate(base, StoreDir(base), settings, [](const DownloadRequest& r, const DownloadProgress& p) {
            return CurlDownload(r, p);
        });
    }

    // The history the program would open: `base` with the store on top.
    History Opened(const History& base)
    {
        // Works on a copy, so the base stays cut and can be passed to a further update in the same
        // test.
        History h = base;
        LoadStoredEntries(h, StoreDir(base));
        return h;
    }

    // The log grows over the whole test, so a search in it covers the requests made so far, not
    // just the latest. A test that wants to look at one request alone has to remove the file
    // first.
    std::string Requests() { return TempDir::Read(m_dir / "requests.log"); }

    // Declared before the server, and members are destroyed in reverse order, so the server is
    // gone before the folder it serves from.
    TempDir m_dir;
    std::unique_ptr<fixture::ResultsServer> m_server;
};

// Each case cuts the shipped history, updates the rest from the served file and expects the
// shipped history again. The result line is worked out from the two histories, so it holds when
// the shipped files grow.
TEST_F(ResultsUpdateTest, AGoodFileBringsTheHistoryUpToTheWholeShippedOneInEitherOrderAndEncoding)
{
    struct Case {
        const GameFiles* game;
        int kept; // drawings of the history before the update
        Order order;
        std::string path; // how the server gives the file
    };
    // The cases vary one game at a time in length, row order and transport. The prefix of 1389
    // leaves exactly one of 1390 drawings and so reaches the singular wording with one date; the
    // prefix of 1 leaves nearly the whole history to be imported.
    const std::vector<Case> cases {
        {&Powerball, 1300, Order::NewestFirst, "/file/"},
        {&Powerball, 1389, Order::OldestFirst, "/file/"},
        {&Powerball, 1000, Order::NewestFirst, "/gzip/"},
        {&MegaMillions, 100, Order::NewestFirst, "/file/"},
        {&MegaMillions, 1, Order::OldestFirst, "/gzip/"},
        {&MegaMillions, 120, Order::NewestFirst, "/redirect/"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game->id + " from " + std::to_string(c.kept) + " through " + c.path);
        // A fresh data folder for each case: the Powerball cases share one game and therefore one
        // store folder, and drawings stored by the case before would otherwise leave nothing new
        // to import.
        TempDir data;
        const std::string name = "results-" + std::to_string(n++) + ".csv";
        Serve(name, Published(*c.game, c.order));
        const History base = Prefix(c.game->id, c.kept);
        const History whole = Whole(c.game->id);
        UpdateSettings settings;
        // The lambda is called on the spot and hands over a copy of the settings with the url
        // filled in. The store folder is the case's own here, which is why the fixture's Update is
        // not used.
        UpdateResult r = RunUpdate(base, GameStoreDir(data.path(), base.game()), [&] {
            settings.url = m_server->Url(c.path + name);
            return settings;
        }(), [](const DownloadRequest& q, const DownloadProgress& p) { return CurlDownload(q, p); });
        ASSERT_TRUE(r.ok) << r.line;
        EXPECT_TRUE(r.written);
        // With 1300 of 1390 drawings kept this is 90, and the new ones run from index 1300, the
        // first one not kept, to the latest. For a single new drawing both ends are the same day,
        // so the line names it once.
        const int added = whole.DrawCount() - c.kept;
        EXPECT_EQ(r.line, std::to_string(added) + (added == 1 ? " new drawing, " : " new drawings, ")
                              + FormatIsoDate(whole.DateOf(c.kept)) + (added == 1 ? "" : " to " + FormatIsoDate(whole.DateOf(whole.LatestDraw()))));
        History opened = base;
        LoadStoredEntries(opened, GameStoreDir(data.path(), base.game()));
        ExpectSameHistory(opened, whole);
    }
}

// Follows three requests to one address: the first without a condition, the second with one, the
// third again without one because the store has gone.
TEST_F(ResultsUpdateTest, TheRequestNamesTheProgramAcceptsGzipAndAsksAgainOnlyConditionally)
{
    Serve("pb.csv", Published(Powerball));
    const History base = Prefix(Powerball.id, 1380);
    ASSERT_TRUE(Update(base, m_server->Url("/file/pb.csv")).written);
    EXPECT_NE(Requests().find("User-Agent: zemplor/"), std::string::npos) << Requests();
    // The header's name and the encoding are looked for separately, since curl may list other
    // encodings before gzip.
    EXPECT_NE(Requests().find("Accept-Encoding: "), std::string::npos);
    EXPECT_NE(Requests().find("gzip"), std::string::npos);
    // This has to be checked before the second update, because the log keeps the earlier requests
    // too.
    EXPECT_EQ(Requests().find("If-None-Match"), std::string::npos) << "the first request asks for the whole file";

    // Asked again with nothing changed: the server's 304 is enough.
    const std::string store_before = TempDir::Read(StoreFilePath(StoreDir(base)));
    UpdateResult again = Update(base, m_server->Url("/file/pb.csv"));
    ASSERT_TRUE(again.ok) << again.line;
    EXPECT_EQ(again.line, "up to date (last 2026-08-05)");
    EXPECT_NE(Requests().find("If-None-Match: \""), std::string::npos) << Requests();
    EXPECT_EQ(TempDir::Read(StoreFilePath(StoreDir(base))), store_before);

    // The store loses its drawings: the validator no longer holds, the whole file is read again
    // and the drawings come back.
    std::filesystem::remove(StoreFilePath(StoreDir(base)));
    // With the old log left in place the conditional header of the second request would still be
    // found, and the check below could not tell the third request from it.
    std::filesystem::remove(m_dir / "requests.log");
    UpdateResult after_loss = Update(base, m_server->Url("/file/pb.csv"));
    ASSERT_TRUE(after_loss.ok) << after_loss.line;
    EXPECT_EQ(Requests().find("If-None-Match"), std::string::npos) << Requests();
    const History whole = Whole(Powerball.id);
    EXPECT_EQ(after_loss.line, "10 new drawings, " + FormatIsoDate(whole.DateOf(1380)) + " to 2026-08-05");
    ExpectSameHistory(Opened(base), Whole(Powerball.id));
}

// The validator is good for one address together with one exact content of the store. Both halves
// are tried here, each with the other half left as it was.
TEST_F(ResultsUpdateTest, AnEditedStoreForgetsTheValidator)
{
    Serve("pb.csv", Published(Powerball));
    const History base = Prefix(Powerball.id, 1385);
    ASSERT_TRUE(Update(base, m_server->Url("/file/pb.csv")).written);
    const auto store = StoreFilePath(StoreDir(base));
    const std::string url = m_server->Url("/file/pb.csv");
    const StoreFile read = ReadStoreBytes(store);
    EXPECT_FALSE(ReadSourceValidator(StoreDir(base), url, StoreFingerprint(true, read.bytes)).empty());
    // The added line is no drawing, yet it changes the bytes and so the fingerprint. The stream is
    // a temporary that is closed at the end of this statement, so the text is in the file before
    // it is read again.
    std::ofstream(store, std::ios::app) << "# a note\n";
    const StoreFile edited = ReadStoreBytes(store);
    EXPECT_TRUE(ReadSourceValidator(StoreDir(base), url, StoreFingerprint(true, edited.bytes)).empty());
    // The fingerprint is that of the store as the update left it, so the other address alone is
    // what makes the answer empty.
    EXPECT_TRUE(ReadSourceValidator(StoreDir(base), url + "?other", StoreFingerprint(true, read.bytes)).empty());
}

// All cases use the same base and the same store folder. That works because none of them may
// write: a case that did would be caught by its own checks on the store and the validator.
TEST_F(ResultsUpdateTest, FaultsOfTheServerOrTheFileWriteNothing)
{
    const History base = Prefix(Powerball.id, 1300);
    const History whole = Whole(Powerball.id);
    const std::string good = Published(Powerball);
    Serve("good.csv", good);
    Serve("gzip-source.csv", good);

    // One drawing the history holds, changed in the file.
    std::string disagreeing = good;
    // Drawing 1000 lies among the 1300 the base holds, so the change contradicts the history and
    // is not taken for something new.
    const std::string row = fixture::PublishedRow(fixture::ReadShipped(Powerball.shipped)[1000], Layout::Powerball);
    std::string changed = row;
    // The two digits after the last space become 01, or 02 where they were 01 already, so the row
    // differs whatever was drawn and keeps its length and form.
    changed.replace(changed.rfind(' ') + 1, 2, changed.substr(changed.rfind(' ') + 1, 2) == "01" ? "02" : "01");
    disagreeing.replace(disagreeing.find(row), row.size(), changed);
    Serve("disagreeing.csv", disagreeing);

    // A file that lost a line the history holds, cut at a line's end.
    std::string lost = good;
    // The line end is erased with the row, so the file has one line fewer and no blank line in its
    // place. Drawing 20 is within the base, which makes its absence a contradiction.
    const std::string lost_row = fixture::PublishedRow(fixture::ReadShipped(Powerball.shipped)[20], Layout::Powerball) + "\r\n";
    lost.erase(lost.find(lost_row), lost_row.size());
    Serve("lost.csv", lost);

    // A new drawing missing between two others.
    std::string gap = good;
    // Drawing 1350 is beyond the 1300 the base holds, so the history cannot miss it. What gives it
    // away is that drawings on both sides of it are new.
    const std::string gap_row = fixture::PublishedRow(fixture::ReadShipped(Powerball.shipped)[1350], Layout::Powerball) + "\r\n";
    gap.erase(gap.find(gap_row), gap_row.size());
    Serve("gap.csv", gap);

    // The other game's file.
    Serve("mega.csv", Published(MegaMillions));

    struct Case {
        std::string what;
        std::string path;
        std::string message; // in the result line or the details
        // Long enough for the cases that answer at once. The stalled server gets a value of its
        // own, 2000 milliseconds, which its message gives back as 2 seconds.
        std::chrono::milliseconds timeout {20000};
    };
    const std::vector<Case> cases {
        {"a drawing that disagrees", "/file/disagreeing.csv", "the history has '" + FormatIsoDate(whole.DateOf(1000))},
        {"a drawing the file lost", "/file/lost.csv", "the source has no drawing of that day"},
        {"a gap in the new drawings", "/file/gap.csv", "leaves a gap"},
        {"the other game's file", "/file/mega.csv", "line "},
        {"a truncated body", "/truncated/good.csv", "broke off before the whole file came"},
        {"a web page with status 200", "/html", "the source sent a web page, not a file of results"},
        {"not found", "/status/404", "answered HTTP/1.1 404"},
        {"a server error", "/status/500", "answered HTTP/1.1 500"},
        {"a redirect loop", "/loop", "redirected the download more than 5 times"},
        {"a stalled server", "/stall", "did not finish within 2 seconds", std::chrono::milliseconds(2000)},
        {"a body over the limit", "/big", "too large to be a history of drawings"},
        {"a small body that inflates over the limit", "/gzip-bomb", "too large to be a history of drawings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateSettings settings;
        settings.total_timeout = c.timeout;
        UpdateResult r = Update(base, m_server->Url(c.path), settings);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.written);
        // Some faults are told in the result line and others in the details, so both are joined
        // and a case need not say which.
        std::string all = r.line;
        for (const auto& d : r.details)
            all += "\n" + d;
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
        EXPECT_NE(r.line.find("nothing written"), std::string::npos) << r.line;
        EXPECT_FALSE(std::filesystem::exists(StoreDir(base) / "draws.txt")) << "the store was written";
        // A validator left by a failed update could turn the next request into a conditional one,
        // and a file that was never imported might then pass for known.
        EXPECT_FALSE(std::filesystem::exists(SourceValidatorPath(StoreDir(base))));
    }
}

// The first update stops at a changed drawing the history holds. The second reads the same file
// with a start date after that drawing and has to succeed.
TEST_F(ResultsUpdateTest, ADisagreementNamesBothLinesAndFromLeavesItBehind)
{
    std::string file = Published(MegaMillions, Order::OldestFirst);
    const auto shipped = fixture::ReadShipped(MegaMillions.shipped);
    // Drawing 10 is the one of 2025-05-13: the game starts on 2025-04-08 with two drawings a week,
    // and ten drawings make five weeks.
    const std::string row = fixture::PublishedRow(shipped[10], Layout::MegaMillions);
    std::string changed = row;
    // The replacement is 01, or 02 where the number is 01 already, so the row is sure to differ.
    changed.replace(11, 2, row.substr(11, 2) == "01" ? "02" : "01"); // the first regular number
    file.replace(file.find(row), row.size(), changed);
    Serve("mm.csv", file);
    const History base = Prefix(MegaMillions.id, 130);
    UpdateResult r = Update(base, m_server->Url("/file/mm.csv"));
    ASSERT_FALSE(r.ok);
    // One changed drawing has to give one detail and not a run of them. The check is fatal because
    // the first detail is read below.
    ASSERT_EQ(r.details.size(), 1u);
    const History whole = Whole(MegaMillions.id);
    EXPECT_NE(r.details[0].find("the history has '2025-05-13 "), std::string::npos) << r.details[0];
    EXPECT_NE(r.details[0].find("has '" + changed + "'"), std::string::npos) << r.details[0];
    EXPECT_TRUE(r.disagrees);

    UpdateSettings from;
    // The start date is later than the changed drawing of 2025-05-13 and earlier than the end of
    // the base, so the overlap still compared agrees. The new drawings are 130 to 139, which makes
    // ten.
    from.from = CivilDate {2025, 6, 1};
    UpdateResult taken = Update(base, m_server->Url("/file/mm.csv"), from);
    ASSERT_TRUE(taken.ok) << taken.line;
    EXPECT_EQ(taken.line, "10 new drawings, " + FormatIsoDate(whole.DateOf(130)) + " to 2026-08-07");
    ExpectSameHistory(Opened(base), whole);
}

// The base lacks the last 2 of 1390 drawings. The check at the end is on the store's folder
// itself, so a dry run may not even create that.
TEST_F(ResultsUpdateTest, ADryRunSaysWhatItWouldImportAndWritesNothing)
{
    Serve("pb.csv", Published(Powerball));
    const History base = Prefix(Powerball.id, 1388);
    UpdateSettings dry;
    dry.dry_run = true;
    UpdateResult r = Update(base, m_server->Url("/file/pb.csv"), dry);
    ASSERT_TRUE(r.ok) << r.line;
    EXPECT_EQ(r.line, "would import 2 new drawings, 2026-08-03 to 2026-08-05; nothing written (--dry-run)");
    EXPECT_FALSE(std::filesystem::exists(StoreDir(base)));
}

TEST_F(ResultsUpdateTest, AnUpdateWaitsForTheStoresLockAndWritesNothingWithoutIt)
{
    Serve("pb.csv", Published(Powerball));
    const History base = Prefix(Powerball.id, 1380);
    UpdateSettings settings;
    // Kept short because the first update has to use up the whole wait before it gives up. The
    // message states the same 300 milliseconds.
    settings.lock_wait = std::chrono::milliseconds(300);
    {
        // The lock lives until the end of this block. The second update uses the same settings and
        // succeeds, so the held lock was the one thing in its way.
        StoreLock other(StoreDir(base)); // another writer, in the middle of its merge
        ASSERT_TRUE(other.held());
        UpdateResult r = Update(base, m_server->Url("/file/pb.csv"), settings);
        EXPECT_FALSE(r.ok);
        // The store's folder is named once, by the lock.
        EXPECT_EQ(r.line, "another program (zemplor-data or a second copy of this one) is writing the stored entries in "
                              + StoreDir(base).string() + " and did not finish within 300 milliseconds; nothing written");
        EXPECT_FALSE(std::filesystem::exists(StoreFilePath(StoreDir(base))));
    }
    UpdateResult r = Update(base, m_server->Url("/file/pb.csv"), settings);
    ASSERT_TRUE(r.ok) << r.line;
    ExpectSameHistory(Opened(base), Whole(Powerball.id));
}

// RefusedAddress gives the reason for a refusal and an empty text for an address that may be used,
// so emptiness is what is compared with allowed.
TEST(SourceAddress, OnlyHttpsOrTheLoopbackAreDownloadedFrom)
{
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases {
        {"https://data.ny.gov/api/views/d6yy-54nr/rows.csv?accessType=DOWNLOAD", true},
        {"HTTPS://example.org/x.csv", true},
        {"http://127.0.0.1:8080/x.csv", true},
        {"http://127.1.2.3/x.csv", true},
        {"http://localhost:99/x", true},
        {"http://[::1]:99/x", true},
        {"http://data.ny.gov/rows.csv", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://127.0.0.1@example.com/x", false},
        {"http://128.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"https:///nohost", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefusedAddress(c.url).empty(), c.allowed) << c.url << ": " << RefusedAddress(c.url);
    // A redirect is judged by where it comes from as well. Plain http to the loopback is allowed
    // as a first address, but not as a step down from https; the step up from the loopback to
    // https is fine.
    EXPECT_FALSE(RefusedRedirect("https://a.org/x", "http://127.0.0.1/x").empty());
    EXPECT_FALSE(RefusedRedirect("http://127.0.0.1/x", "http://example.org/x").empty());
    EXPECT_TRUE(RefusedRedirect("http://127.0.0.1/x", "https://example.org/x").empty());
}

// https:// with the test's own certificate, made here with openssl: refused as it is, taken
// when its CA file is named; and never sent on to plain http://.
TEST(ResultsUpdateTls, ASelfSignedCertificateIsRefusedUnlessItsCaIsNamed)
{
    TempDir dir;
    const auto cert = dir / "cert.pem", key = dir / "key.pem";
    // The address goes into subjectAltName because the client checks the certificate against the
    // IP address in the url. The option -nodes leaves the key without a passphrase, which nobody
    // would be there to type. Being self-signed, the certificate is its own CA and can serve as
    // the CA file below.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key.string() + "' -out '" + cert.string()
        + "' -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
    std::filesystem::create_directories(dir / "serve");
    dir.Write("serve/pb.csv", Published(Powerball));
    fixture::ResultsServer secure(dir / "serve", dir / "tls.log", {cert.string(), key.string()});
    // Serves the same folder as the secure server, so a redirect that was followed would find a
    // good file, and its success would show.
    fixture::ResultsServer plain(dir / "serve", dir / "plain.log");
    ASSERT_GT(secure.port(), 0);
    ASSERT_GT(plain.port(), 0);
    const History base = Prefix(Powerball.id, 1380);
    const auto store_dir = GameStoreDir(dir / "data", base.game());
    auto download = [](const DownloadRequest& r, const DownloadProgress& p) { return CurlDownload(r, p); };

    UpdateSettings settings;
    settings.url = secure.Url("/file/pb.csv", true);
    UpdateResult refused = RunUpdate(base, store_dir, settings, download);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.line.find("certificate"), std::string::npos) << refused.line;
    EXPECT_FALSE(std::filesystem::exists(StoreFilePath(store_dir)));

    // Named before the redirect is tried, so that the handshake succeeds and the refusal can come
    // from the redirect alone.
    settings.ca_file = cert.string();
    settings.url = secure.Url("/to-http/" + std::to_string(plain.port()) + "/pb.csv", true);
    UpdateResult downgraded = RunUpdate(base, store_dir, settings, download);
    EXPECT_FALSE(downgraded.ok);
    EXPECT_NE(downgraded.line.find("from https:// to an address that is not https://"), std::string::npos) << downgraded.line;
    // An empty log shows that the refusal came before a request went out, not after the answer was
    // read.
    EXPECT_EQ(TempDir::Read(dir / "plain.log"), "") << "the plain server was asked";

    settings.url = secure.Url("/file/pb.csv", true);
    UpdateResult taken = RunUpdate(base, store_dir, settings, download);
    ASSERT_TRUE(taken.ok) << taken.line;
    History opened = base;
    LoadStoredEntries(opened, store_dir);
    ExpectSameHistory(opened, Whole(Powerball.id));
}

// Checks the file's text without a server or a store. Of the 1420 rows 1390 agree with the full
// history and the 30 of the earlier format count neither as agreeing nor as new.
TEST(ResultsUpdateCheck, DrawingsOfEarlierFormatsAreLeftOutAndAFileOfNoneIsRefused)
{
    const History base = Prefix(Powerball.id, 1390);
    DownloadCheck check = CheckDownload(base, Published(Powerball), "text/csv", std::nullopt);
    EXPECT_TRUE(check.ok());
    EXPECT_EQ(check.agreeing, 1390);
    EXPECT_TRUE(check.added.empty());

    // The whole earlier file and none of the game's own drawings. It has to be a fault: with
    // nothing new and nothing in conflict it could otherwise look like a history that is up to
    // date.
    auto earlier = fixture::ReadShipped(Powerball.earlier);
    DownloadCheck none = CheckDownload(base, fixture::PublishedFile(earlier, Layout::Powerball, Order::NewestFirst), "text/csv",
                                       std::nullopt);
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.problems[0].find("holds no drawing of Powerball"), std::string::npos) << none.problems[0];
}

} // namespace
} // namespace zemplor

namespace zemplor {
namespace {

// zemplor-data itself, in a process of its own, with a user's game whose definition names the
// test server as its source.
class UpdateCommandTest : public ::testing::Test {
protected:
    // The user's game gets the first 1300 lines of the shipped history, one drawing to a line,
    // while the server offers all 1390. The tests below therefore count on 90 new drawings,
    // indices 1300 to 1389.
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir / "serve");
        m_server = std::make_unique<fixture::ResultsServer>(m_dir / "serve", m_dir / "requests.log");
        ASSERT_GT(m_server->port(), 0);
        m_dir.Write("serve/pb.csv", Published(Powerball));
        std::ifstream shipped(std::string(ZEMPLOR_SOURCE_DIR) + "/data/games/powerball-2015.txt");
        std::string history;
        std::string line;
        for (int i = 0; i < 1300 && std::getline(shipped, line); ++i)
            history += line + "\n";
        m_dir.Write("config/zemplor/games/my-powerball.txt", history);
        Define(m_server->Url("/file/pb.csv"));
    }

    // Writes the definition anew, and the next run of the tool reads it, being a new process. An
    // empty source leaves the key out altogether. The source is put between quotes as it is, so it
    // may hold no quote or backslash.
    void Define(const std::string& source)
    {
        m_dir.Write("config/zemplor/games/my-powerball.json",
                    R"({"id": "my-powerball", "name": "Powerball", "bonus_name": "PowerBall", "regular_max": 69, "bonus_max": 26,
                        "first_draw": "2015-10-07", "history": "my-powerball.txt",
                        "schedule": [{"from": "2015-10-07", "weekdays": ["Wed", "Sat"]},
                                     {"from": "2021-08-23", "weekdays": ["Mon", "Wed", "Sat"]}])"
                        + (source.empty() ? std::string() : ", \"source\": \"" + source + "\"") + "}\n");
    }

    // Runs zemplor-data with the test's own folders; its exit code, standard output and error.
    struct Run {
        // Stays -1 where the command did not exit normally, which no expected code equals.
        int code = -1;
        std::string out, err;
    };
    // The arguments go into a shell command unquoted, so they are split at spaces and may hold no
    // character special to the shell. The output files are written over by each run, so their text
    // is read into the result at once.
    Run Data(const std::string& args)
    {
        // A CA file set in the caller's environment is taken out so that it cannot change the
        // outcome, and the two XDG folders keep the run away from the user's own games and
        // entries.
        const std::string command = "env -u ZEMPLOR_CA_FILE XDG_CONFIG_HOME='" + (m_dir / "config").string() + "' XDG_DATA_HOME='"
            + (m_dir / "data").string() + "' ASAN_OPTIONS=detect_leaks=0 " ZEMPLOR_DATA_TOOL " " + args + " >'"
            + (m_dir / "out").string() + "' 2>'" + (m_dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::Read(m_dir / "out"), TempDir::Read(m_dir / "err")};
    }

    std::filesystem::path Store() { return m_dir / "data/zemplor/games/my-powerball/draws.txt"; }

    TempDir m_dir;
    std::unique_ptr<fixture::ResultsServer> m_server;
};

// Runs the tool four times on one data folder, and the order matters: the dry run must leave the
// 90 drawings for the first update, which must leave none for the second. The second update also
// tries the spelling with an equals sign.
TEST_F(UpdateCommandTest, AGameOfOnesOwnUpdatesFromItsSourceAndEndsWithOneLine)
{
    const History whole = Whole(Powerball.id);
    const std::string range = FormatIsoDate(whole.DateOf(1300)) + " to 2026-08-05";

    Run dry = Data("--game my-powerball update --dry-run");
    EXPECT_EQ(dry.code, 0) << dry.err;
    EXPECT_EQ(dry.out, "would import 90 new drawings, " + range + "; nothing written (--dry-run)\n");
    EXPECT_FALSE(std::filesystem::exists(Store()));

    Run first = Data("--game my-powerball update");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "90 new drawings, " + range + "\n");
    EXPECT_EQ(first.err, "") << "no progress bar where standard error is no terminal";

    Run again = Data("--game=my-powerball update");
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, "up to date (last 2026-08-05)\n");

    // The exported history is the whole shipped one.
    Run exported = Data("--game my-powerball export --format txt");
    // Compared byte for byte with the shipped file, so the 1300 lines of the definition and the 90
    // from the store have to join in the same order and form.
    std::ifstream shipped(std::string(ZEMPLOR_SOURCE_DIR) + "/data/games/powerball-2015.txt");
    std::stringstream want;
    want << shipped.rdbuf();
    EXPECT_EQ(exported.out, want.str());
}

// The codes tell two kinds of failure apart: 2 for a command line that cannot be understood, an
// unknown game included, and 1 for an update that was understood but could not be done. In both
// the message goes to standard error and standard output stays empty.
TEST_F(UpdateCommandTest, WrongCommandLinesAndGamesWithoutASourceAreTold)
{
    struct Case {
        std::string args;
        int code;
        std::string message;
    };
    // The date 2026-02-30 has the right form but is no day of the calendar, so checking the
    // pattern alone would not do. Without --game the tool falls to powerball-1992, which has no
    // source.
    const std::vector<Case> cases {
        {"update", 1, "the game powerball-1992 has no source of results to update from; give one with --source URL"},
        {"--game powerball-2009 update", 1, "has no source of results"},
        {"--game my-powerball update --from 2026-02-30", 2, "--from takes a date as YYYY-MM-DD, not '2026-02-30'"},
        {"--game my-powerball update --timeout 0", 2, "--timeout takes a number of seconds from 1 to 3600"},
        {"--game my-powerball update somefile.csv", 2, "update takes no FILE"},
        {"--game my-powerball update --format csv", 2, "--format belongs to export"},
        {"--game my-powerball update --quick", 2, "unknown option '--quick' for update"},
        {"--game my-powerball update --source http://example.org/rows.csv", 1, "plain http:// is refused"},
        {"--game my-powerball update --source " + m_server->Url("/status/404"), 1, "answered HTTP/1.1 404"},
        {"--game nosuchgame update", 2, "no game 'nosuchgame'"},
    };
    for (const Case& c : cases) {
        Run r = Data(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
    // Looks for the whole data folder after all the cases, so neither a refused address nor a
    // failed download may leave so much as an empty folder.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "data"));

    // The same game without a source. The advice now also names the definition as a place for it,
    // because this one is the user's to edit.
    Define("");
    Run none = Data("--game my-powerball update");
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("or name it in its definition as \"source\": \"https://...\""), std::string::npos) << none.err;
}

TEST_F(UpdateCommandTest, ADisagreementIsToldWithBothLinesAndTheWayPastIt)
{
    std::string file = TempDir::Read(m_dir / "serve/pb.csv");
    const auto shipped = fixture::ReadShipped(Powerball.shipped);
    // Drawing 500 is one of the 1300 in the user's history, so the changed row contradicts it. The
    // later start date, that of drawing 600, skips the row and still leaves 700 drawings to
    // compare, and the 90 new ones stay the same.
    const std::string row = fixture::PublishedRow(shipped[500], Layout::Powerball);
    std::string changed = row;
    changed.replace(11, 2, row.substr(11, 2) == "01" ? "02" : "01");
    file.replace(file.find(row), row.size(), changed);
    m_dir.Write("serve/bad.csv", file);
    Define(m_server->Url("/file/bad.csv"));
    const History whole = Whole(Powerball.id);

    Run r = Data("--game my-powerball update");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("zemplor-data: " + m_server->Url("/file/bad.csv") + ": " + FormatIsoDate(whole.DateOf(500)) + ": the history has '"
                         + FormatIsoDate(whole.DateOf(500))),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("has '" + changed + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("zemplor-data: my-powerball: the source's file does not agree with the history; nothing written (--from DATE "
                         "takes only its drawings from a date on)\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(Store()));

    Run from = Data("--game my-powerball update --from " + FormatIsoDate(whole.DateOf(600)));
    EXPECT_EQ(from.code, 0) << from.err;
    EXPECT_EQ(from.out, "90 new drawings, " + FormatIsoDate(whole.DateOf(1300)) + " to 2026-08-05\n");
}

// The bar shows on a terminal (script(1) gives the command one) and nowhere else.
TEST_F(UpdateCommandTest, TheProgressBarShowsOnATerminalOnly)
{
    Define(m_server->Url("/slow/pb.csv"));
    // A dry run stores nothing, so the second command below still has the same 90 drawings to
    // download and a bar to show.
    const std::string command = "env XDG_CONFIG_HOME='" + (m_dir / "config").string() + "' XDG_DATA_HOME='" + (m_dir / "data").string()
        + "' ASAN_OPTIONS=detect_leaks=0 " ZEMPLOR_DATA_TOOL " --game my-powerball update --dry-run";
    // The inner command stands in double quotes and its paths in single ones, which the outer
    // shell passes on as they are. The option -e hands back the exit code of the command, so the
    // check for 0 covers the tool and not just script.
    const std::string run = "script -qec \"" + command + " 2>'" + (m_dir / "tty-err").string() + "' >/dev/null\" /dev/null </dev/null >'"
        + (m_dir / "tty-out").string() + "' 2>&1";
    // Standard error is the file here, so no bar: the terminal is standard output's.
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(TempDir::Read(m_dir / "tty-err"), "");
    // Standard error is left on the terminal this time, and script copies what appears there to
    // its own output, which goes to the file.
    const std::string on_tty = "script -qec \"" + command + " >/dev/null\" /dev/null </dev/null >'" + (m_dir / "tty-out").string() + "' 2>&1";
    ASSERT_EQ(std::system(on_tty.c_str()), 0);
    const std::string shown = TempDir::Read(m_dir / "tty-out");
    // The carriage return takes the bar back to the start of the line, so each state is drawn over
    // the one before.
    EXPECT_NE(shown.find("\rdownloading ["), std::string::npos) << shown;
    EXPECT_NE(shown.find("KB of "), std::string::npos) << shown;
}

// Killed at any moment of an update, the store is the old one or the new one, whole.
TEST_F(UpdateCommandTest, KillingAnUpdateLeavesTheStoreWhole)
{
    Define(m_server->Url("/slow/pb.csv"));
    // A store that is already there and can be recognised by its text, so that one which was lost
    // or cut to nothing counts as changed and fails the comparison below.
    m_dir.Write("data/zemplor/games/my-powerball/draws.txt", "# kept\n");
    const std::string before = TempDir::Read(Store());
    // The store is not reset between the delays. Once a run has finished its write, the later ones
    // start from the new store and have to leave that whole as well.
    for (int delay_ms : {50, 400, 1200, 2500}) {
        SCOPED_TRACE(delay_ms);
        // The child sets its environment, silences its output and becomes the tool. Should that
        // fail it leaves through _exit, which runs none of the test program's exit handlers and
        // flushes none of the buffers copied from it.
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::freopen("/dev/null", "w", stdout);
            ::freopen("/dev/null", "w", stderr);
            ::execl(ZEMPLOR_DATA_TOOL, ZEMPLOR_DATA_TOOL, "--game", "my-powerball", "update", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::usleep(useconds_t(delay_ms) * 1000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Read only after waitpid, when the killed process can no longer write. A child that had
        // already finished stays a zombie until then, so its process id cannot have passed to
        // another process when the signal was sent.
        const std::string now = TempDir::Read(Store());
        if (now != before) {
            // The same 1300 drawings the user's game starts from. With the stored lines applied
            // they must give the full history, so a store with part of the 90 new drawings fails
            // here.
            History opened = Prefix(Powerball.id, 1300);
            std::vector<StoredLine> lines = ReadStoreFile(Store(), opened).lines;
            ApplyStoredLines(opened, lines);
            ExpectSameHistory(opened, Whole(Powerball.id));
        }
    }
}

} // namespace
} // namespace zemplor

#include "store/GameDefinition.h"
#include "update/GameSource.h"

namespace zemplor {
namespace {

// A format no longer played has no source even though its last drawings may stand in the published
// file of the one that followed. For a user's game the source comes from its definition.
TEST(GameSource, TheGamesPlayedTodayHaveTheLotterysOpenDataAndAUsersGameItsOwn)
{
    EXPECT_EQ(SourceOf(*FindGame("powerball-2015")), "https://data.ny.gov/api/views/d6yy-54nr/rows.csv?accessType=DOWNLOAD");
    EXPECT_EQ(SourceOf(*FindGame("megamillions-2025")), "https://data.ny.gov/api/views/5xaw-6ayf/rows.csv?accessType=DOWNLOAD");
    for (const char* id : {"powerball-1992", "powerball-2012", "megamillions-2017"})
        EXPECT_EQ(SourceOf(*FindGame(id)), "") << id;

    // Left without its closing brace, so that each case below can add a source, or none, and close
    // the object itself.
    const std::string definition = R"({"id": "lotto", "name": "Lotto", "bonus_name": "Star", "regular_max": 52, "bonus_max": 10,
        "first_draw": "2017-11-15", "schedule": ["Wed", "Sat"])";
    auto with = ParseGameDefinition(definition + R"(, "source": "https://example.org/lotto.csv"})", "/cfg/lotto.json");
    ASSERT_TRUE(std::holds_alternative<GameDefinition>(with));
    EXPECT_EQ(std::get<GameDefinition>(with).source, "https://example.org/lotto.csv");
    auto without = ParseGameDefinition(definition + "}", "/cfg/lotto.json");
    // A definition without a source is valid and gives an empty text. The checks on the
    // alternative are fatal because std::get throws when the variant holds the other one.
    ASSERT_TRUE(std::holds_alternative<GameDefinition>(without));
    EXPECT_EQ(std::get<GameDefinition>(without).source, "");
    // Three ways to be wrong: a scheme that is not accepted, a text with no scheme at all, and a
    // number in place of a text. Each has to be blamed on the field source, so that the user is
    // sent to the right place.
    for (const char* bad : {R"("ftp://example.org/x")", R"("lotto.csv")", "12"}) {
        auto r = ParseGameDefinition(definition + ", \"source\": " + bad + "}", "/cfg/lotto.json");
        ASSERT_TRUE(std::holds_alternative<GameDefinitionError>(r)) << bad;
        EXPECT_EQ(std::get<GameDefinitionError>(r).field, "source") << bad;
    }
}

} // namespace
} // namespace zemplor
