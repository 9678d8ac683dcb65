/*
 * Checks how the server folder, the port and the Linux folder, all held in globals, turn into a
 * database connection text, a database path and the paths of server files as this machine opens
 * them. Each table-driven test writes the globals, calls the functions and empties the globals
 * again, because they outlive the test. The expected values keep two spellings of one place apart:
 * the one the server understands and the one that can be opened from here.
 */
#include "common/conexao_banco.h"
#include "common/pasta_temporaria_servidor.h"
#include "common/uglobal.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

struct Case {
    const char* pasta;
    const char* porta;
    const char* linux;
    const char* conexao;
    const char* dados;
};

const Case kCases[] = {
    {R"(\\SERVIDOR\Dados\Sistema)", "3050", "", R"(SERVIDOR/3050:C:\Dados\Sistema)",
     R"(SERVIDOR/3050:C:\Dados\Sistema\DADOS.FDB)"},
    {R"(\\SERVIDOR\D\Sistema)", "3050", "", R"(SERVIDOR/3050:D:\Sistema)",
     R"(SERVIDOR/3050:D:\Sistema\DADOS.FDB)"},
    {R"(C:\Sistema)", "3050", "", R"(127.0.0.1/3050:C:\Sistema)",
     R"(127.0.0.1/3050:C:\Sistema\DADOS.FDB)"},
    {R"(\\SERVIDOR\dados\loja)", "3051", "/srv/firebird/",
     R"(SERVIDOR/3051:/srv/firebird/dados\loja)",
     "SERVIDOR/3051:/srv/firebird/dados/loja/DADOS.FDB"},
    {"/home/loja/dados", "3050", "", "/home/loja/dados", "/home/loja/dados/DADOS.FDB"},
    {R"(\\SERVIDOR\Dados)", "", "", R"(SERVIDOR:C:\Dados)", R"(SERVIDOR:C:\Dados\DADOS.FDB)"},
};

TEST(ConexaoBanco, BuildsTheConnectionTextFromTheServerFolder) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pasta);
        porta_servidor = QString::fromUtf8(c.porta);
        diretorio_linux = QString::fromUtf8(c.linux);
        diretorio_servidor = QString::fromUtf8(c.pasta);
        EXPECT_EQ(monta_conexao_banco_dados(diretorio_servidor), QString::fromUtf8(c.conexao));
        // Only the file name is passed here; the folder comes from diretorio_servidor, so that
        // global must be set first.
        EXPECT_EQ(monta_caminho_banco_dados(QStringLiteral("DADOS.FDB")),
                  QString::fromUtf8(c.dados));
    }
    diretorio_linux.clear();
    porta_servidor.clear();
    diretorio_servidor.clear();
}

TEST(ConexaoBanco, ServerFilesAreReachedThroughTheFolderThisMachineSees) {
    // With a Linux folder set, the host is dropped and the rest is appended to it:
    // //SERVIDOR/dados with /srv/firebird/ gives /srv/firebird/dados. A local absolute path
    // ignores the Linux folder, and a final separator is not doubled.
    static const struct {
        const char* pasta;
        const char* linux;
        const char* arquivo;  // erros.log as reached from here; empty: out of reach
    } kCasos[] = {
        {R"(\\SERVIDOR\dados\loja)", "/srv/firebird/", "/srv/firebird/dados/loja/erros.log"},
        {"//SERVIDOR/dados", "/srv/firebird/", "/srv/firebird/dados/erros.log"},
        {R"(\\SERVIDOR\dados\)", "/srv/fb/", "/srv/fb/dados/erros.log"},
        {"/home/loja/dados", "", "/home/loja/dados/erros.log"},
        {"/home/loja/dados/", "/srv/fb/", "/home/loja/dados/erros.log"},
        // A Windows server's folder has no name on this machine.
        {R"(\\SERVIDOR\Dados\Sistema)", "", ""},
        {R"(C:\Sistema)", "", ""},
        {"", "", ""},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.pasta);
        diretorio_linux = QString::fromUtf8(c.linux);
        diretorio_servidor = QString::fromUtf8(c.pasta);
        const QString arquivo = caminho_arquivo_servidor(QStringLiteral("erros.log"));
        EXPECT_EQ(arquivo, QString::fromUtf8(c.arquivo));
        EXPECT_FALSE(arquivo.contains(QLatin1Char('\\')));
    }
    diretorio_linux.clear();
    diretorio_servidor.clear();
}

// The temporary folder the mailers attach from and the report library writes into: the server
// folder cut at its "dados", then "temp", as this machine reaches it.
TEST(ConexaoBanco, TheServersTemporaryFolderIsReachedWhereThisMachineSeesIt) {
    // The cut at "dados" ignores case, as "Dados" shows. A folder without it, such as
    // /home/loja/banco, leaves just the relative "temp" on both sides.
    static const struct {
        const char* pasta;
        const char* linux;
        const char* servidor;  // as the server names it
        const char* local;     // as reached from here; empty: out of reach
    } kCasos[] = {
        {R"(\\SERVIDOR\Sistema\Dados)", "/srv/fb/", R"(\\SERVIDOR\Sistema\temp)",
         "/srv/fb/Sistema/temp"},
        {"/home/loja/Sistema/Dados", "", "/home/loja/Sistema/temp", "/home/loja/Sistema/temp"},
        {R"(\\SERVIDOR\Sistema\Dados)", "", R"(\\SERVIDOR\Sistema\temp)", ""},
        {"/home/loja/banco", "", "temp", "temp"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.pasta);
        diretorio_linux = QString::fromUtf8(c.linux);
        diretorio_servidor = QString::fromUtf8(c.pasta);
        EXPECT_EQ(pasta_temporaria_servidor(), QString::fromUtf8(c.servidor));
        EXPECT_EQ(pasta_temporaria_local(), QString::fromUtf8(c.local));
    }
    diretorio_linux.clear();
    diretorio_servidor.clear();
}

TEST(ConexaoBanco, PadsNumbersWithZeros) {
    EXPECT_EQ(completa_zeros_esquerda(QStringLiteral("7"), 3), QStringLiteral("007"));
    // The width is a minimum: a longer number is kept whole, not cut.
    EXPECT_EQ(completa_zeros_esquerda(QStringLiteral("1234"), 3), QStringLiteral("1234"));
}

}  // namespace
}  // namespace zx
