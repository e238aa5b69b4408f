#include "config/AWSS3Utils.h"

#include <gtest/gtest.h>

#include <QDir>

#include "Utils/QuorFileUtils.h"
#include "config/AWSClient.h"
#include "config/AWSRequestS3.h"
#include "config/AWSResponseS3.h"
#include "support/FakeObjectStore.h"
#include "support/TestSupport.h"

namespace {

const QString kAccess = QStringLiteral("AKIATESTTESTTESTTEST");
const QString kSecret = QStringLiteral("secretsecretsecretsecretsecretsecret0000");

class AWSS3UtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = testsupport::NewTempFolder("s3");
    FStore = std::make_unique<testsupport::TFakeObjectStore>(FFolder + "/store", kAccess);
    FStore->Start();
    SetAWSEndpointOverride(FStore->BaseUrl());
  }
  void TearDown() override {
    SetAWSEndpointOverride(QString());
    FStore.reset();
  }
  std::unique_ptr<TAWSS3Helper> Helper() {
    return std::make_unique<TAWSS3Helper>(awsEuWest1, kAccess, kSecret, std::make_shared<TAWSConnection>());
  }
  QString WriteFile(const QString& name, qint64 size) {
    QByteArray data(size, '\0');
    for (qint64 i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7 + i / 4099) & 0xFF);
    const QString path = FFolder + "/" + name;
    TQuorFileWriter::SimpleWriteRaw(path, data);
    return path;
  }

  QString FFolder;
  std::unique_ptr<testsupport::TFakeObjectStore> FStore;
};

TEST_F(AWSS3UtilsTest, GetGoesToTheVirtualHostWithSignedHeaders) {
  FStore->PutObject("B", "/a/b.exe", "content");
  auto helper = Helper();
  EXPECT_EQ(helper->Download("B", "/a/b.exe"), "content");
  const auto reqs = FStore->Requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].Method, "GET");
  EXPECT_EQ(reqs[0].Host, "B.s3.eu-west-1.amazonaws.com");
  EXPECT_EQ(reqs[0].Path, "/a/b.exe");
  EXPECT_EQ(reqs[0].Param("X-Amz-Signature").size(), 64u);
  EXPECT_EQ(reqs[0].Headers.at("x-amz-content-sha256"),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(reqs[0].Headers.count("x-amz-date"), 1u);
  EXPECT_NE(reqs[0].Headers.at("authorization").find("SignedHeaders=host;x-amz-content-sha256;x-amz-date"),
            std::string::npos);
  EXPECT_EQ(reqs[0].Headers.at("user-agent"), "Hoplo");
  EXPECT_TRUE(helper->Errors().empty());
}

TEST_F(AWSS3UtilsTest, FailuresAccumulateMessages) {
  auto helper = Helper();
  EXPECT_TRUE(helper->Download("B", "/missing").isEmpty());
  EXPECT_FALSE(helper->Download("B", "/missing", FFolder + "/target"));
  EXPECT_FALSE(QFile::exists(FFolder + "/target"));
  // A file already there stays as it was.
  TQuorFileWriter::SimpleWriteRaw(FFolder + "/kept", "kept");
  EXPECT_FALSE(helper->Download("B", "/missing", FFolder + "/kept"));
  EXPECT_EQ(ReadFileRaw(FFolder + "/kept"), "kept");
  ASSERT_EQ(helper->Errors().size(), 3u);
  EXPECT_EQ(helper->Errors()[0], "Download error 404 Not Found");
  // Wrong credentials are refused by the store.
  TAWSS3Helper wrong(awsEuWest1, "AKIAOTHER", kSecret, std::make_shared<TAWSConnection>());
  FStore->PutObject("B", "/x", "x");
  EXPECT_TRUE(wrong.Download("B", "/x").isEmpty());
  EXPECT_EQ(wrong.Errors().at(0), "Download error 403 Forbidden");
  // No server at all: the transport's error number and text.
  SetAWSEndpointOverride("http://127.0.0.1:1");
  auto offline = Helper();
  EXPECT_TRUE(offline->Download("B", "/x").isEmpty());
  ASSERT_EQ(offline->Errors().size(), 1u);
  EXPECT_TRUE(offline->Errors()[0].startsWith("Download error ")) << offline->Errors()[0].toStdString();
  EXPECT_FALSE(offline->Errors()[0].startsWith("Download error 0 "));
}

TEST_F(AWSS3UtilsTest, UploadChecksBeforeAnyRequest) {
  auto helper = Helper();
  const QString empty = WriteFile("empty", 0);
  const QString small = WriteFile("small", 10);
  EXPECT_FALSE(helper->Upload(FFolder + "/none", "B", "/k"));
  EXPECT_FALSE(helper->Upload(empty, "B", "/k"));
  EXPECT_FALSE(helper->Upload(small, "B", "clients/x"));
  EXPECT_EQ(helper->Errors(), (std::vector<QString>{"File not found", "File not found", "Invalid key"}));
  EXPECT_TRUE(FStore->Requests().empty());
}

TEST_F(AWSS3UtilsTest, TenMiBIsOnePutAndOneByteMoreIsTwoParts) {
  auto helper = Helper();
  const QString exact = WriteFile("exact", TAWSS3Helper::PartSize);
  ASSERT_TRUE(helper->Upload(exact, "B", "/exact"));
  auto reqs = FStore->Requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].Method, "PUT");
  EXPECT_EQ(FStore->Object("B", "/exact"), ReadFileRaw(exact));

  FStore->ClearRequests();
  const QString big = WriteFile("big", TAWSS3Helper::PartSize + 1);
  ASSERT_TRUE(helper->Upload(big, "B", "/big")) << (helper->Errors().empty() ? "" : helper->Errors()[0].toStdString());
  reqs = FStore->Requests();
  ASSERT_EQ(reqs.size(), 4u);
  EXPECT_TRUE(reqs[0].Method == "POST" && reqs[0].HasParam("uploads"));
  EXPECT_EQ(reqs[1].Param("partNumber"), "1");
  EXPECT_EQ(reqs[1].BodySize, static_cast<size_t>(TAWSS3Helper::PartSize));
  EXPECT_EQ(reqs[2].Param("partNumber"), "2");
  EXPECT_EQ(reqs[2].BodySize, 1u);
  EXPECT_TRUE(reqs[3].Method == "POST" && reqs[3].HasParam("uploadId"));
  EXPECT_EQ(FStore->Object("B", "/big"), ReadFileRaw(big));
  EXPECT_EQ(FStore->OpenUploads(), 0u);
  // Download of the assembled object into a file.
  ASSERT_TRUE(helper->Download("B", "/big", FFolder + "/back"));
  EXPECT_EQ(ReadFileRaw(FFolder + "/back"), ReadFileRaw(big));
  EXPECT_TRUE(helper->Errors().empty());
}

TEST_F(AWSS3UtilsTest, FailedPartAbortsAndCleansUp) {
  auto helper = Helper();
  const QString big = WriteFile("big", 2 * TAWSS3Helper::PartSize + 5);
  FStore->SetFailPart(2);
  EXPECT_FALSE(helper->Upload(big, "B", "/big"));
  const auto reqs = FStore->Requests();
  ASSERT_EQ(reqs.size(), 4u);  // create, part 1, part 2, abort; never complete
  EXPECT_EQ(reqs[3].Method, "DELETE");
  EXPECT_EQ(reqs[3].Param("uploadId"), reqs[1].Param("uploadId"));
  EXPECT_EQ(FStore->OpenUploads(), 0u);
  EXPECT_EQ(FStore->StoredPartFiles(), 0u);
  EXPECT_FALSE(FStore->HasObject("B", "/big"));
  EXPECT_EQ(helper->Errors(), (std::vector<QString>{"Part upload error 500 Internal Server Error"}));

  FStore->SetFailPart(0);
  FStore->SetFailComplete(true);
  EXPECT_FALSE(helper->Upload(big, "B", "/big"));
  EXPECT_EQ(helper->Errors().back(), "Upload finalization error 500 Internal Server Error");
  EXPECT_EQ(FStore->OpenUploads(), 0u);
}

TEST_F(AWSS3UtilsTest, DeleteWantsNoContent) {
  FStore->PutObject("B", "/d", "x");
  auto helper = Helper();
  EXPECT_TRUE(helper->Delete("B", "/d"));
  EXPECT_FALSE(FStore->HasObject("B", "/d"));
}

TEST(AWSResponseS3Test, UploadIdAndETagReading) {
  TAWSResponseS3CreateMultipartUpload create;
  create.ParseResponse(200, "OK", "<InitiateMultipartUploadResult><Bucket>b</Bucket><UploadId>U-1</UploadId>"
                                  "</InitiateMultipartUploadResult>");
  EXPECT_EQ(create.UploadId(), "U-1");
  create.ParseResponse(403, "Forbidden", "<Error><Code>AccessDenied</Code></Error>");
  EXPECT_EQ(create.UploadId(), "");
  create.ParseResponse(200, "OK", "not xml");
  EXPECT_EQ(create.UploadId(), "");

  TAWSResponseS3UploadPart part;
  part.Headers().Add("HTTP/1.1 200 OK");
  part.Headers().Add("Date: x");
  part.Headers().Add("ETag: \"abc123\"");
  part.ParseResponse(200, "OK", "");
  EXPECT_EQ(part.ETag(), "abc123");
  TAWSResponseS3UploadPart none;
  none.ParseResponse(200, "OK", "");
  EXPECT_EQ(none.ETag(), "");
}

TEST(AWSRequestS3Test, PartParametersAndCompletionBody) {
  TAWSRequestS3UploadPart part("B", "/k", "U", 3);
  EXPECT_EQ(part.NormalizedParams(), "partNumber=3&uploadId=U");
  TAWSRequestS3CompleteMultipartUpload complete("B", "/k", "U");
  complete.AddPartInfo(1, "e1");
  complete.AddPartInfo(2, "e2");
  complete.CreatePayload();
  EXPECT_EQ(complete.Payload(),
            "<CompleteMultipartUpload><Part><PartNumber>1</PartNumber><ETag>e1</ETag></Part>"
            "<Part><PartNumber>2</PartNumber><ETag>e2</ETag></Part></CompleteMultipartUpload>");
  TAWSRequestS3CreateMultipartUpload create("B", "/k");
  EXPECT_EQ(create.NormalizedParams(), "uploads=");
  EXPECT_EQ(create.ContentType(), "application/x-amz-json-1.0");
}

}  // namespace
