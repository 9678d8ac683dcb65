#pragma once
// Files that come from outside (a supplier's XML, a bank's return file, a spreadsheet) are read
// with their size known before a byte is taken: a file past its limit is refused unread, and
// no more than the limit is ever read, even from a file that grows meanwhile. On request, a
// control character inside the text refuses the file, naming its line.

#include <QByteArray>
#include <QString>

namespace zx {

struct ArquivoLido {
    enum class Falha {
        Nenhuma,
        Ausente,       // no such file
        NaoArquivo,    // a folder, a device or a pipe
        Ilegivel,      // cannot be opened or read
        GrandeDemais,  // past the limit (`tamanho` holds the size found)
        Controle,      // a control character at `linha`, `coluna` (both from 1)
    };
    Falha falha = Falha::Nenhuma;
    QByteArray dados;
    qint64 tamanho = 0;
    qint64 limite = 0;
    int linha = 0;
    int coluna = 0;
    unsigned char caractere = 0;  // the control character found

    bool ok() const { return falha == Falha::Nenhuma; }
    // The reason in the system's words, for the caller's message ("arquivo com 300 MB, acima do
    // limite de 16 MB", "caractere de controle (código 0) na linha 3, posição 12").
    QString motivo() const;
};

// The whole file when it holds at most `limite` bytes. With `recusa_controle`, every byte below
// 32 other than TAB, LF and CR (NUL included), and DEL, refuses it; a single end-of-file mark
// (Ctrl-Z) as the very last byte, as old DOS programs write, is taken and dropped.
ArquivoLido le_arquivo_limitado(const QString& caminho, qint64 limite,
                                bool recusa_controle = false);

// "16 MB", "512 KB", "300 bytes": a limit or a size as the messages say it.
QString texto_tamanho(qint64 bytes);

}  // namespace zx
