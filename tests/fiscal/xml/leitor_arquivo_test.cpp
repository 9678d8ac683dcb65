// A document loaded from its file: lines joined with CR LF whatever the file's own breaks, and a
// file that cannot be read is told of by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal {
namespace {

// The process id in the name keeps test runs going on at the same time from overwriting each
// other's files.
std::filesystem::path Grava(const std::string& nome, const std::string& bytes) {
    const auto p =
        std::filesystem::temp_directory_path() / ("zx-leitor-" + std::to_string(::getpid()) + "-" + nome);
    // Binary mode keeps the CR and LF bytes exactly as given. The temporary stream closes at the
    // end of this statement, so the bytes are on disk before the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

TEST(LeitorArquivo, LinesAreJoinedWithCrLfAndTheFieldsRead) {
    const struct {
        const char* descricao;
        const char* bytes;
    } casos[] = {
        {"LF", "<NFe>\n<ide>\n<nNF>42</nNF>\n</ide>\n</NFe>\n"},
        {"CR LF", "<NFe>\r\n<ide>\r\n<nNF>42</nNF>\r\n</ide>\r\n</NFe>\r\n"},
        {"CR alone", "<NFe>\r<ide>\r<nNF>42</nNF>\r</ide>\r</NFe>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Each case reuses the same file name; opening it for output truncates what an earlier
        // case may have left.
        const auto p = Grava("linhas.xml", c.bytes);
        TLeitor l;
        EXPECT_TRUE(l.CarregaDoArquivo(p.string()));
        // One expected text serves all three cases: the break after </NFe> in the first two is
        // dropped, not turned into a final CR LF.
        EXPECT_EQ(l.Arquivo(), "<NFe>\r\n<ide>\r\n<nNF>42</nNF>\r\n</ide>\r\n</NFe>");
        ASSERT_FALSE(l.ExtraiGrupo(1, "ide").empty());
        EXPECT_EQ(l.LeCampo(fcInteiro, "nNF").Inteiro(), 42);
        std::filesystem::remove(p);
    }
}

TEST(LeitorArquivo, AFileThatCannotBeOpenedIsNamedAndTheDocumentInHandKept) {
    TLeitor l;
    // Loaded first so that the last check can show the failed load left it untouched.
    l.AtribuiArquivo("<a><x>1</x></a>");
    // The directory is missing too, so the open fails.
    const std::string ausente =
        (std::filesystem::temp_directory_path() / "zx-leitor-nao-existe" / "nota.xml").string();
    try {
        l.CarregaDoArquivo(ausente);
        ADD_FAILURE() << "no error";
    } catch (const EZxDFeException& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível abrir o arquivo " + ausente);
    }
    EXPECT_EQ(l.Arquivo(), "<a><x>1</x></a>");
}

}  // namespace
}  // namespace zx::fiscal
