// A growing byte buffer for binary file formats that store their numbers little-endian.
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstring>

class LittleEndianBuffer {
public:
    void u8(quint8 value) { m_bytes.append(char(value)); }
    void u16(quint16 value) { append(qToLittleEndian(value)); }
    void u32(quint32 value) { append(qToLittleEndian(value)); }
    void i16(qint16 value) { append(qToLittleEndian(value)); }
    void i32(qint32 value) { append(qToLittleEndian(value)); }
    void f32(float value)
    {
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    void bytes(const QByteArray& data) { m_bytes.append(data); }
    void zeros(qsizetype count) { m_bytes.append(count, '\0'); }
    // Appends zeros until the size is a multiple of `alignment`.
    void padTo(qsizetype alignment) { zeros((alignment - m_bytes.size() % alignment) % alignment); }

    void patchU16(qsizetype offset, quint16 value) { patch(offset, qToLittleEndian(value)); }
    void patchU32(qsizetype offset, quint32 value) { patch(offset, qToLittleEndian(value)); }

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& data() const { return m_bytes; }

private:
    // A number at a time, straight into the grown array: QByteArray::append of a few
    // bytes takes the general insertion's way, many times the cost of the copy, and a
    // picture of a million points writes tens of millions of numbers.
    template <typename T>
    void append(T littleEndian)
    {
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + qsizetype(sizeof littleEndian));
        std::memcpy(m_bytes.data() + at, &littleEndian, sizeof littleEndian);
    }
    template <typename T>
    void patch(qsizetype offset, T littleEndian)
    {
        std::memcpy(m_bytes.data() + offset, &littleEndian, sizeof littleEndian);
    }

    QByteArray m_bytes;
};
