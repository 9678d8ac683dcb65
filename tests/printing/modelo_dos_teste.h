#pragma once
// Text-mode documents under test: a server folder of its own with a docs/ folder for the
// templates, the text-mode destination a file in it, and the viewer's calls recorded; and a
// print queue that reaches no printer.

#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "platform/db/win1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace zx::test {

class PastaModelosDos {
public:
    // `destino`: the file name text mode writes to, inside the folder.
    explicit PastaModelosDos(const QString& destino = QStringLiteral("saida.prn")) {
        QDir(pasta_.path()).mkpath(QStringLiteral("docs"));
        diretorio_anterior_ = diretorio_servidor;
        porta_anterior_ = porta_lpt1;
        abridor_anterior_ = abridor_arquivo_desktop;
        diretorio_servidor = pasta_.path();
        porta_lpt1 = pasta_.filePath(destino);
        abridor_arquivo_desktop = [this](const QString& arquivo) {
            abertos.append(arquivo);
            return true;
        };
    }
    ~PastaModelosDos() {
        diretorio_servidor = diretorio_anterior_;
        porta_lpt1 = porta_anterior_;
        abridor_arquivo_desktop = abridor_anterior_;
    }
    PastaModelosDos(const PastaModelosDos&) = delete;
    PastaModelosDos& operator=(const PastaModelosDos&) = delete;

    // Writes docs/<arquivo> as the company would: WIN1252, each line ended by CR LF.
    void modelo(const QString& arquivo, const QStringList& linhas) const {
        QFile f(pasta_.filePath(QStringLiteral("docs/") + arquivo));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString& l : linhas) {
            const std::string b = db::toWin1252(l);
            f.write(b.data(), static_cast<qint64>(b.size()));
            f.write("\r\n");
        }
    }
    QString caminhoModelo(const QString& arquivo) const {
        return pasta_.filePath(QStringLiteral("docs/") + arquivo);
    }
    QString pasta() const { return pasta_.path(); }
    QString saida() const { return porta_lpt1; }
    bool existeSaida() const { return QFile::exists(porta_lpt1); }
    QByteArray bytesSaida() const {
        QFile f(porta_lpt1);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The output's text lines (CR LF split; control codes kept in the line they precede).
    QStringList linhasSaida() const {
        const QByteArray b = bytesSaida();
        QStringList linhas =
            db::fromWin1252(std::string_view(b.constData(), static_cast<std::size_t>(b.size())))
                .split(QStringLiteral("\r\n"));
        if (!linhas.isEmpty() && linhas.last().isEmpty()) {
            linhas.removeLast();
        }
        return linhas;
    }

    QStringList abertos;  // files handed to the desktop's viewer

private:
    QTemporaryDir pasta_;
    QString diretorio_anterior_, porta_anterior_;
    std::function<bool(const QString&)> abridor_anterior_;
};

// A print queue (`porta_lpt1` such as "LPT1") on the test's own `lp`, found first on the PATH:
// each job's bytes and arguments land in files of its folder, no printer is reached; `recusa`
// makes it refuse jobs as an off-line printer does.
class FilaImpressaoDos {
public:
    explicit FilaImpressaoDos(bool recusa = false) {
        const QString script = pasta_.filePath(QStringLiteral("lp"));
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        const QByteArray p = pasta_.path().toUtf8();
        f.write("#!/bin/sh\n"
                "n=$(ls '" + p + "' | grep -c '^job_')\n"
                "printf '%s\\n' \"$@\" > '" + p + "/args_'$n\n");
        if (recusa) {
            f.write("cat > /dev/null\necho 'impressora fora de linha' >&2\nexit 1\n");
        } else {
            f.write("cat > '" + p + "/job_'$n\n");
        }
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path_ = qgetenv("PATH");
        qputenv("PATH", pasta_.path().toUtf8() + ':' + path_);
    }
    ~FilaImpressaoDos() { qputenv("PATH", path_); }
    FilaImpressaoDos(const FilaImpressaoDos&) = delete;
    FilaImpressaoDos& operator=(const FilaImpressaoDos&) = delete;

    std::vector<QByteArray> trabalhos() const {
        std::vector<QByteArray> t;
        for (int i = 0;; ++i) {
            QFile f(pasta_.filePath(QStringLiteral("job_%1").arg(i)));
            if (!f.open(QIODevice::ReadOnly)) {
                return t;
            }
            t.push_back(f.readAll());
        }
    }
    QString argumentos(int i) const {
        QFile f(pasta_.filePath(QStringLiteral("args_%1").arg(i)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir pasta_;
    QByteArray path_;
};

}  // namespace zx::test
