/*
 * Checks that report pages kept on disk are removed along with their job. A ReportJob writes each
 * finished page as a file in its own folder under the given base folder. Destroying the job
 * removes that folder, whether it comes after close, during an exception or while a page is still
 * open. PreviewQueue is also checked on its own: removing, adding, replacing and clearing pages,
 * and the page-count marks that resolvePageCount fills in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/report/page_count.h"
#include "runtime/report/preview_queue.h"
#include "runtime/report/report_error.h"
#include "runtime/report/report_job.h"
#include "runtime/values/value_error.h"
#include "tests/support/scratch_folder.h"

namespace runtime::report {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Lists the folder's direct entries, in no fixed order.
std::vector<fs::path> entriesOf(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
  return entries;
}

Page pageWithText(std::string text) {
  return Page{kA4, {TextRun{{0, 0, 1000, 200}, Align::Left, Font{}, kBlack, std::move(text)}}};
}

std::string firstText(const Page& page) { return std::get<TextRun>(page.items.at(0)).text; }

// A report of one detail band per record, a page per record: the band is as tall as the room on a page.
struct OnePagePerRecord {
  ReportDef report;
  Band detail;
  int record = 0;
  int failAt = 0;  // the record whose value raises, 0 for none

  OnePagePerRecord() {
    detail.kind = BandKind::Detail;
    detail.height = kA4.height - 1000;
    detail.controls.push_back(TextControl{{0, 0, 1000, 200},
                                          Binding([this] {
                                            // failAt starts at 0 and records count from 1, so by
                                            // default no value throws.
                                            if (record == failAt) throw ValueError("valor imposible");
                                            return PictureValue(std::int64_t{record});
                                          }),
                                          Font{},
                                          Align::Left,
                                          kBlack});
  }

  // Prints records 1..count on job.
  void run(ReportJob& job, int count) {
    // record is the member the binding reads, so it must hold each number while that record's band
    // prints.
    for (record = 1; record <= count; ++record) job.print(detail);
  }
};

class PageCleanup : public ::testing::Test {
 protected:
  testing_support::ScratchFolder scratch_;
  OnePagePerRecord report_;
};

TEST_F(PageCleanup, PagesLiveWhileTheReportIsOpenAndGoWithIt) {
  fs::path folder;
  {
    ReportJob job(report_.report, scratch_.path());
    folder = job.pages().folder();
    report_.run(job, 3);
    job.close();
    // Three records make three pages, one file each.
    EXPECT_THAT(entriesOf(folder), SizeIs(3));
    for (const fs::path& file : job.pages().files()) EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }
  // Leaving the block destroys the job, which must take its folder with it.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_THAT(entriesOf(scratch_.path()), IsEmpty());
}

TEST_F(PageCleanup, AnErrorInTheMiddleOfTheReportStillDeletesEveryPage) {
  report_.failAt = 5;
  fs::path folder;
  try {
    ReportJob job(report_.report, scratch_.path());
    folder = job.pages().folder();
    // Record 5 throws from inside print, so the job is destroyed during unwinding, never having
    // been closed.
    report_.run(job, 8);
    FAIL() << "the failing value did not stop the report";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "valor imposible");
  }
  ASSERT_FALSE(folder.empty());
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_THAT(entriesOf(scratch_.path()), IsEmpty());
}

TEST_F(PageCleanup, ACancelledReportThatWasNeverClosedLeavesNothing) {
  {
    ReportJob job(report_.report, scratch_.path());
    report_.run(job, 2);  // one finished page, one still open
    // Only the first page is on disk; the page still open has no file yet.
    EXPECT_THAT(entriesOf(job.pages().folder()), SizeIs(1));
  }
  EXPECT_THAT(entriesOf(scratch_.path()), IsEmpty());
}

TEST_F(PageCleanup, TwoReportsAtOnceKeepTheirPagesApart) {
  ReportJob first(report_.report, scratch_.path());
  {
    ReportJob second(report_.report, scratch_.path());
    report_.run(first, 2);
    report_.run(second, 3);
    first.close();
    second.close();
    EXPECT_NE(first.pages().folder(), second.pages().folder());
  }
  // Once the second job is gone, only the first job's folder remains, and its page count is
  // untouched.
  EXPECT_THAT(entriesOf(scratch_.path()), ElementsAre(first.pages().folder()));
  EXPECT_EQ(first.pages().size(), 2u);
}

TEST_F(PageCleanup, RemovingAPageDeletesItsFileAndMovesTheLaterPagesUp) {
  PreviewQueue queue(scratch_.path());
  for (const char* text : {"uno", "dos", "tres", "cuatro"}) queue.add(pageWithText(text));
  const fs::path second = queue.files()[1];

  // Pages count from 1. remove(2) deletes the second file and moves the later pages up, while 0,
  // and 4 (past the new size of 3), are refused with false.
  EXPECT_TRUE(queue.remove(2));
  EXPECT_FALSE(fs::exists(second));
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(firstText(queue.page(2)), "tres");
  EXPECT_FALSE(queue.remove(0));
  EXPECT_FALSE(queue.remove(4));
  EXPECT_THROW(queue.page(4), ReportError);

  queue.add(pageWithText("cinco"));
  // The folder holds the three remaining files plus the new one.
  EXPECT_EQ(firstText(queue.page(4)), "cinco") << "a new page never takes the name of a removed one";
  EXPECT_THAT(entriesOf(queue.folder()), SizeIs(4));

  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_THAT(entriesOf(queue.folder()), IsEmpty());
}

// Only the pages that show the page count are read and written again when it is filled in; the others keep
// their files, which a long report would otherwise read back whole before it is shown.
TEST_F(PageCleanup, OnlyThePagesThatShowThePageCountAreRewrittenWhenItIsKnown) {
  PreviewQueue queue(scratch_.path());
  const std::string counted = "de " + std::string(kPageCountMark);
  for (const std::string& text : {std::string("uno"), counted, std::string("tres"), counted}) {
    queue.add(pageWithText(text));
  }
  ASSERT_TRUE(queue.remove(1));  // the marks move up with their pages
  // "dos" and "cuatro" carried the mark as pages 2 and 4; after page 1 is removed they are pages 1
  // and 3.
  EXPECT_EQ((std::vector<bool>{queue.showsPageCount(1), queue.showsPageCount(2), queue.showsPageCount(3)}),
            (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(queue.showsPageCount(4));
  // replace sets the mark from the new content: content with the mark turns it on, and content
  // without it turns it off.
  ASSERT_TRUE(queue.replace(2, pageWithText("dos " + std::string(kPageCountMark))));
  EXPECT_TRUE(queue.showsPageCount(2));
  ASSERT_TRUE(queue.replace(2, pageWithText("tres")));
  EXPECT_FALSE(queue.showsPageCount(2));
  const std::vector<fs::path> before = queue.files();

  resolvePageCount(queue);
  // Three pages remain, so each mark becomes 3; page 2 keeps its text.
  EXPECT_EQ(firstText(queue.page(1)), "de 3");
  EXPECT_EQ(firstText(queue.page(2)), "tres");
  EXPECT_EQ(firstText(queue.page(3)), "de 3");
  // Rewritten pages get new file names, which is how the test tells rewritten files from untouched
  // ones.
  EXPECT_NE(queue.files()[0], before[0]);
  EXPECT_EQ(queue.files()[1], before[1]) << "a page without the count is not written again";
  EXPECT_NE(queue.files()[2], before[2]);
  EXPECT_FALSE(queue.showsPageCount(1)) << "a page once filled in is not filled in again";
}

TEST_F(PageCleanup, AFolderThatCannotBeMadeIsAClearError) {
  // The base folder given does not exist, so the queue cannot make its own folder inside it.
  EXPECT_THROW(PreviewQueue(scratch_.path() / "no-existe"), ReportError);
}

}  // namespace
}  // namespace runtime::report
