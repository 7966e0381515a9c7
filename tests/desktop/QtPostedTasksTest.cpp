// Tasks posted to the user-interface thread on the Qt backend: one posted from a worker while a
// form runs modally runs on the form's thread inside its loop; one still queued when the
// application goes is dropped with it.
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include "toolkit/qt/QtApplication.h"
#include "tests/desktop/QtTestSupport.h"
#include "tests/desktop/SampleForm.h"
#include "tests/desktop/XvfbServer.h"

namespace pawnsmith::test {
namespace {

constexpr int kPostedWaitMilliseconds = 10000;

class QtPostedTasksTest : public ::testing::Test {
protected:
  void SetUp() override {
    PAWNSMITH_REQUIRE_TEST_DISPLAY();
    TestQApplication();
    application = std::make_unique<qt::QtApplication>();
  }

  std::unique_ptr<qt::QtApplication> application;
};

TEST_F(QtPostedTasksTest, ATaskPostedFromAWorkerRunsOnTheFormsThreadWhileTheFormRuns) {
  SampleForm form(*application);
  bool ran = false;
  std::thread::id ranOn;
  std::thread worker;
  ShowAndDrive(form, [&](QDialog&) {
    worker = std::thread([&] {
      application->Post([&] {
        ranOn = std::this_thread::get_id();
        ran = true;
      });
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, kPostedWaitMilliseconds)) << "the posted task never ran";
  });
  worker.join();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(QtPostedTasksTest, ATaskStillQueuedWhenTheApplicationGoesIsDropped) {
  auto ran = std::make_shared<bool>(false);
  std::thread worker([&] { application->Post([ran] { *ran = true; }); });
  worker.join();
  application.reset();
  QCoreApplication::processEvents();
  EXPECT_FALSE(*ran);
}

}  // namespace
}  // namespace pawnsmith::test
