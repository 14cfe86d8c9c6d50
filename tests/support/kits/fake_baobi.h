#pragma once
// The record of the BaoBi add-in stand-in (fake_baobi.cpp), read by tests through its control
// entries.

extern "C" {

struct FakeBaoBiCall {
  int copies;
  char printer[256];
  char paper[256];
  int chipClass;
  int upChannel;
  char imagePath[1024];
  int width;
  int height;
  char tagData[1024];
  int tagKind;
  int lockFlag;
  int pictureExisted;  // the image file was there, a BMP, during the call
  long pictureBytes;
  unsigned folderMode;  // permission bits of the picture's folder during the call
};

// Control entries of the stand-in.
using FakeBaoBiSetResultEntry = void (*)(int result);
using FakeBaoBiCallsEntry = int (*)();
using FakeBaoBiLastCallEntry = const FakeBaoBiCall* (*)();
}
