#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Small file functions for the content tools (the model-to-sprite tool writes its pictures into
// the data folder with them). Every failure logs one error line and reports false or nothing; the
// caller goes on.
class FileUltil {
public:
    static bool IsFileExists(const std::string& pathfile);
    // True when a file was there and is gone now.
    static bool DeleteFile(const std::string& pathfile);
    // Creates the folder part of the path (everything before the last '/') when it is missing.
    // With isReplace an existing file is deleted before writing, so a failed write leaves no file
    // at all rather than the old one; without it the new content is written over the old.
    static bool WriteFile(const std::string& pathfile, const std::vector<std::uint8_t>& datas, bool isReplace);
    static bool WriteFile(const std::string& pathfile, const std::string& content, bool isReplace);
    // The whole file as text; "" (and an error line) when it cannot be read.
    static std::string ReadFile(const std::string& pathfile);
    // The whole file as bytes; empty (and an error line) when it cannot be read.
    static std::vector<std::uint8_t> ReadFileByte(const std::string& pathfile);

private:
    static bool PrepareForWrite(const std::string& pathfile, bool isReplace);
};
