#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "model/ICustomObject.h"
#include "output/MakeFileCommon.h"
#include "output/SectionTable.h"
#include "output/VMData.h"

// The container of the state-machine and event-execution files: a 30-byte
// file header with its CRC, the virtual machine's part (a header of section
// offsets, index widths and index counts, then the sections) and the
// application part. A flavour fills the sections through the seven slots.
// Built for one call of MakeFile.
class MakeMediaFile : public MakeFileCommon {
public:
    // The most entries an index can count: its count takes 16 bits.
    static constexpr std::size_t MaxIndexCount = std::numeric_limits<uint16_t>::max();

    // The store is a Data; the tables are borrowed and filled.
    MakeMediaFile(IData* data, VMData* tables);

    // Appends the whole file to `out`, which is empty. Failure is told by
    // the store's log alone; nothing is appended then.
    void MakeFile(std::vector<unsigned char>& out);

protected:
    using Bytes = std::vector<unsigned char>;

    // Each slot stores its table's data and index sections (MediaSections.h)
    // and sets its index width and counts (left 0 when it fails). A section
    // no slot stores is empty.
    virtual void MakeVariableSection() = 0;
    virtual void MakeFunctionSection() = 0;
    virtual void MakeEventSection() = 0;
    virtual void MakeStatusInfoSection() = 0;
    virtual void MakeStatusTransferSection() = 0;
    virtual void MakeLogicSection() = 0;
    virtual void MakePlanarTableSection() = 0;

    // The width of the index entries of the table of that section id.
    void SetIndexWidth(int tableId, uint8_t width) { m_indexWidths[tableId] = width; }
    uint8_t GetIndexWidth(int tableId) const;
    // The count of the index of that section id. False when the count
    // passes MaxIndexCount, after the pack message of the index's table
    // (5680 to 5686) naming the count and the bound.
    bool SetIndexCount(int indexId, std::size_t count);
    // A debug line that opens a part of the file: a table's text, the
    // application part.
    void WriteBanner(const std::string& title);
    bool IsStateMachineFile() const;
    ILanguageDebug* Log() const;

    VMData* m_tables;
    int32_t m_vmFileType;
    SectionTable m_sections;

private:
    // The sections as the body holds them, by id.
    using Pieces = std::map<int, Bytes>;

    bool MakeVmPart(Bytes& part);
    bool MakeAppPart(Bytes& part);
    bool MakeAppJson(const std::vector<ICustomObject*>& objects, Bytes& part);
    void WriteVmHeader(const Pieces& pieces, Bytes& header);
    void WriteFileHeader(uint32_t total, uint32_t appOffset, const Bytes& sysVersion, const Bytes& appVersion,
                         Bytes& file);
    // Encrypts every piece by itself; false after message 10000.
    bool EncryptSections(Pieces& pieces);
    bool EncryptPiece(Bytes& piece, const char* what);
    bool Encrypted() const;
    // The section ids of the body in the order of their offsets.
    std::vector<int> SectionOrder() const;
    // One byte per part of the version text "N.N"; false after message
    // 10000 for any other form.
    bool VersionBytes(const char* key, Bytes& bytes) const;
    // False after message 5603 when the length passes a non-zero
    // "BytesPerFile", else after message 10000 when it passes 32 bits.
    bool CheckFileLength(uint64_t length) const;
    // The entries of every index section, each under its banner.
    void ListIndexSections();
    void ListOffsetEntries(const char* label, const Bytes& section, uint8_t width);

    int32_t m_encryptionType;
    std::string m_key;
    uint8_t m_vmHeaderLength = 0;
    // By section id; 0 for one no slot set.
    std::map<int, uint8_t> m_indexWidths;
    std::map<int, uint16_t> m_indexCounts;
};
