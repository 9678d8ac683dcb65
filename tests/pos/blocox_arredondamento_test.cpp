// Figures of the Bloco X documents rounded as every other fiscal document of the system rounds
// them: the decimal value typed, half away from zero. Read back by xmllint.
#include "pos/blocox/blocox_componente.h"

#include <QProcess>
#include <QTemporaryDir>

#include <fstream>

#include <gtest/gtest.h>

#include "fiscal/xml/datahora.h"
#include "support/processos_teste.h"

namespace zx::pos::blocox {
namespace blocox_arredondamento_teste {

// Fills a Z reduction and a stock document with values that fall on or next to a rounding half,
// builds both unsigned and compares the figures written. The helper puts the XML in a temporary
// folder, queries it with xmllint and drops the final newline, so the single test can compare
// plain strings. Each query writes its own file and starts its own process, so the queries share
// nothing.
std::string xpath(const std::string& xml, const std::string& expressao) {
    QTemporaryDir pasta;
    const std::string arquivo = pasta.filePath(QStringLiteral("documento.xml")).toStdString();
    std::ofstream(arquivo, std::ios::binary) << xml;
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QString::fromStdString(expressao),
                                        QString::fromStdString(arquivo)});
    zx::test::aguardaFim(p);
    EXPECT_EQ(p.exitCode(), 0) << expressao << ": " << p.readAllStandardError().toStdString();
    std::string saida = p.readAllStandardOutput().toStdString();
    if (!saida.empty() && saida.back() == '\n')
        saida.pop_back();
    return saida;
}

TEST(BlocoXArredondamento, HalvesGoAwayFromZeroOnTheDecimalValueTyped) {
    TZxBlocoX bx;
    // The newer layout is needed because ValorTotalLiquido and the acquisition totals are not
    // written in the older one.
    bx.Configuracoes().VersaoER = erv0205;
    bx.Estabelecimento.Ie = "251234567";
    bx.PafECF.NumeroCredenciamento = "ABC1234567";
    bx.ECF.NumeroFabricacao = "BE091010100011223344";

    TZxBlocoX_ReducaoZ& z = bx.ReducaoZ;
    z.DataReferencia = fiscal::CodificaData(2026, 12, 16);
    z.DataHoraEmissao = fiscal::CodificaDataHora(2026, 12, 17, 8, 5, 9);
    z.VendaBrutaDiaria = 0.125;  // an exact binary half
    z.GT = 2.675;                // just below its decimal value in binary
    TZxBlocoX_Totalizador& t = z.Totalizadores.Add();
    t.Nome = "T1700";
    // In binary 1.005 lies slightly below the half, so rounding the stored double would give 1.00;
    // the decimal value gives 1.01.
    t.Valor = 1.005;
    TZxBlocoX_Produto& linha = t.Produtos.Add();
    linha.Descricao = "ARROZ";
    linha.Unidade = "KG";
    // An exact half at three places: away from zero gives 0.063, while half to even would give
    // 0.062.
    linha.Quantidade = 0.0625;
    linha.ValorTotalLiquido = 10.125;
    z.GerarXML(false);

    TZxBlocoX_Produto& p = bx.Estoque.Produtos.Add();
    p.Descricao = "FEIJAO";
    p.Unidade = "KG";
    // The quantity loses its sign in the text, 0.063, and SituacaoEstoque carries it as Negativo.
    p.Quantidade = -0.0625;
    p.ValorUnitario = 2.6745;
    p.ValorTotalAquisicao = 10.125;
    p.QuantidadeTotalAquisicao = 1.0005;
    // Rounds to zero from below and must come out as 0.00, without a minus sign.
    p.ValorTotalICMSST = -0.001;
    p.SituacaoTributaria = stTributadoICMS;
    p.Aliquota = 1.005;
    bx.Estoque.DataReferencia = fiscal::CodificaData(2026, 12, 31);
    bx.Estoque.GerarXML(false);

    const std::string& rz = z.XMLOriginal;
    const std::string& ex = bx.Estoque.XMLOriginal;
    const struct {
        const std::string& xml;
        const char* caminho;
        const char* esperado;
    } casos[] = {
        {rz, "//DadosReducaoZ/VendaBrutaDiaria", "00000000000013"},
        {rz, "//DadosReducaoZ/GT", "000000000000000268"},
        {rz, "//TotalizadorParcial/Valor", "1.01"},
        {rz, "//Produto/Quantidade", "0.063"},
        {rz, "//Produto/ValorTotalLiquido", "10.13"},
        {ex, "//Produto/Quantidade", "0.063"},
        {ex, "//Produto/ValorUnitario", "2.675"},
        {ex, "//Produto/ValorTotalAquisicao", "10.13"},
        {ex, "//Produto/QuantidadeTotalAquisicao", "1.001"},
        {ex, "//Produto/ValorTotalICMSST", "0.00"},
        {ex, "//Produto/Aliquota", "1.01"},
        {ex, "//Produto/SituacaoEstoque", "Negativo"},
    };
    // Wrapping the path in string() yields the text of the first node selected.
    for (const auto& c : casos)
        EXPECT_EQ(xpath(c.xml, std::string("string(") + c.caminho + ")"), c.esperado) << c.caminho;
}

}  // namespace blocox_arredondamento_teste
}  // namespace zx::pos::blocox
