#pragma once

// The most resident memory a stretch of work takes, from Linux's process status: made before
// the work, read after it. Figures are -1 where the status cannot be read.

#include <QByteArray>
#include <QFile>
#include <QIODevice>

class PeakMemory {
public:
    PeakMemory()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5"); // the high-water mark starts again from the current size (Linux 4.0)
        m_base = statusBytes("VmRSS:");
    }

    // The high-water mark since this was made.
    double peakMegabytes() const
    {
        const qint64 peak = statusBytes("VmHWM:");
        return peak < 0 ? -1 : double(peak) / (1024 * 1024);
    }
    // The same above what the process held when this was made.
    double extraMegabytes() const
    {
        const qint64 peak = statusBytes("VmHWM:");
        return peak < 0 || m_base < 0 ? -1 : double(peak - m_base) / (1024 * 1024);
    }

private:
    static qint64 statusBytes(const char* key)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(key))
                return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong() * 1024;
        }
        return -1;
    }

    qint64 m_base = -1;
};
