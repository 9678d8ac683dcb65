// Files read with their size known first: what fits comes whole, what does not is refused
// without being read (a sparse file of gigabytes leaves the memory where it was), a pipe or a
// folder is no file, and control characters refuse a text only when asked, naming the line.
#include "common/arquivo_limitado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace zx {
namespace arquivo_limitado_teste {

using Falha = ArquivoLido::Falha;

// ru_maxrss is the highest resident size the process has reached, in kilobytes on Linux. It never
// goes down, so a difference of two readings shows a new peak even if the memory was released in
// between.
long picoMemoriaKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

TEST(ArquivoLimitado, TakesWhatFitsAndRefusesTheRestUnread) {
    QTemporaryDir dir;
    // The file closes when the lambda returns, so its full size is on disk before any case
    // measures it.
    const auto grava = [&](const QString& nome, const QByteArray& dados) {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        return f.fileName();
    };
    const QByteArray texto = "linha 1;ação\r\nlinha\t2\n\nlinha 4";
    // The defaults stand for a result with no position: linha and coluna stay 0 unless a control
    // character is the reason. An empty motivo means the message is not compared for that case.
    struct Caso {
        const char* nome;
        QString arquivo;
        qint64 limite;
        bool recusa_controle;
        Falha falha;
        QByteArray dados;  // what comes back when taken
        int linha = 0, coluna = 0;
        QString motivo = {};
    };
    // A named pipe that nobody writes to: a plain blocking open for reading would wait forever, so
    // the "a pipe" case also shows that the refusal comes without waiting.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fila"))).constData(), 0600), 0);
    QDir().mkpath(dir.filePath(QStringLiteral("pasta")));
    // The limit is inclusive and counts bytes, not characters: `texto` has 32 bytes, as ç and ã
    // take two each, so a limit of 32 takes it and 31 refuses it. Its tab, CR and LF are not
    // refused as control characters. Lines and columns count from 1: in "um\ndois\ntr\0es" the NUL
    // follows "tr" on the third line, hence 3, 3. A 0x1A as the very last byte is dropped from the
    // data, while one earlier is refused. Texts holding a NUL need an explicit length, or they
    // would end at it.
    const Caso casos[] = {
        {"under the limit", grava("a", texto), 1000, true, Falha::Nenhuma, texto},
        {"exactly the limit", grava("b", texto), texto.size(), false, Falha::Nenhuma, texto},
        {"one byte past", grava("c", texto), texto.size() - 1, false, Falha::GrandeDemais, {}, 0, 0,
         QStringLiteral("arquivo com %1 bytes, acima do limite de %2 bytes").arg(texto.size()).arg(texto.size() - 1)},
        {"a NUL inside a field of line 3", grava("d", QByteArray("um\ndois\ntr\0es\n", 15)), 1000, true, Falha::Controle, {}, 3, 3,
         QStringLiteral("caractere de controle (código 0) na linha 3, posição 3")},
        {"DEL on line 1", grava("e", "a\x7F"), 1000, true, Falha::Controle, {}, 1, 2},
        {"an escape on line 2", grava("f", "a\r\nb\x1B"), 1000, true, Falha::Controle, {}, 2, 2},
        {"a NUL when not asked", grava("g", QByteArray("a\0b", 3)), 1000, false, Falha::Nenhuma, QByteArray("a\0b", 3)},
        {"a final end-of-file mark", grava("h", "a\r\nb\r\n\x1A"), 1000, true, Falha::Nenhuma, "a\r\nb\r\n"},
        {"an end-of-file mark inside", grava("i", "a\x1A\r\nb"), 1000, true, Falha::Controle, {}, 1, 2},
        {"missing", dir.filePath(QStringLiteral("nao_existe")), 1000, false, Falha::Ausente, {}, 0, 0,
         QStringLiteral("arquivo não encontrado")},
        {"a folder", dir.filePath(QStringLiteral("pasta")), 1000, false, Falha::NaoArquivo},
        {"a pipe", dir.filePath(QStringLiteral("fila")), 1000, false, Falha::NaoArquivo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ArquivoLido r = le_arquivo_limitado(c.arquivo, c.limite, c.recusa_controle);
        // Compared as integers so that a failure prints numbers, with the reader's own message
        // beside them.
        EXPECT_EQ(static_cast<int>(r.falha), static_cast<int>(c.falha)) << r.motivo().toStdString();
        EXPECT_EQ(r.dados, c.dados);
        EXPECT_EQ(r.linha, c.linha);
        EXPECT_EQ(r.coluna, c.coluna);
        if (!c.motivo.isEmpty()) {
            EXPECT_EQ(r.motivo(), c.motivo);
        }
    }
}

TEST(ArquivoLimitado, AHugeFileIsRefusedWithoutBeingRead) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("grande")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sparse: three gigabytes on paper, nothing on the disk.
    ASSERT_TRUE(f.resize(3LL * 1024 * 1024 * 1024));
    f.close();
    // Taken after the file is made and before the read, so just the growth caused by the call is
    // measured.
    const long antes = picoMemoriaKb();
    const ArquivoLido r = le_arquivo_limitado(f.fileName(), 16LL * 1024 * 1024, true);
    EXPECT_EQ(static_cast<int>(r.falha), static_cast<int>(Falha::GrandeDemais));
    EXPECT_EQ(r.motivo(), QStringLiteral("arquivo com 3072 MB, acima do limite de 16 MB"));
    // The units are kilobytes, so the call may raise the peak by less than 64 MB. Loading the 3 GB
    // would raise it by about 3 million KB.
    EXPECT_LT(picoMemoriaKb() - antes, 64 * 1024);
}

// A size just past its limit that rounds to the limit's text is told in bytes, so the two differ.
TEST(ArquivoLimitado, ASizeJustPastTheLimitIsToldApartFromIt) {
    constexpr qint64 kMb = 1024 * 1024;
    struct Caso {
        qint64 tamanho, limite;
        const char* motivo;
    };
    // Sizes are cut down to whole units, so 33 MB less one byte would read "32 MB", the same as
    // its limit; both are then given in bytes, with the rounded limit in brackets. From exactly 33
    // MB on the short texts already differ. With 1025 against 1024 the size is not a whole number
    // of KB and is told in bytes, while the limit stays "1 KB".
    const Caso casos[] = {
        {32 * kMb + 1, 32 * kMb, "arquivo com 33.554.433 bytes, acima do limite de 33.554.432 bytes (32 MB)"},
        {33 * kMb - 1, 32 * kMb, "arquivo com 34.603.007 bytes, acima do limite de 33.554.432 bytes (32 MB)"},
        {33 * kMb, 32 * kMb, "arquivo com 33 MB, acima do limite de 32 MB"},
        {40 * kMb, 32 * kMb, "arquivo com 40 MB, acima do limite de 32 MB"},
        {1025, 1024, "arquivo com 1025 bytes, acima do limite de 1 KB"},
    };
    for (const Caso& c : casos) {
        // The result is filled by hand, since the message depends on the reason, the size and the
        // limit; no file of these sizes is needed.
        ArquivoLido r;
        r.falha = Falha::GrandeDemais;
        r.tamanho = c.tamanho;
        r.limite = c.limite;
        EXPECT_EQ(r.motivo(), QString::fromUtf8(c.motivo)) << c.tamanho;
    }
}

}  // namespace arquivo_limitado_teste
}  // namespace zx
