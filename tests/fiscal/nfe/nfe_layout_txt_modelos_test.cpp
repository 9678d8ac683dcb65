// The TXT templates line by line against the authority's record layout, and what the groups a
// writer opens make of them in the image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_layout_txt.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {
namespace modelos_txt {

// The four templates of the fixture, each under its "== version" line.
std::map<std::string, std::vector<std::string>> ModelosEsperados() {
    // ZX_SOURCE_DIR names the source root; without it the path is taken from the working
    // directory. A file that doesn't open gives an empty map, which the count of four in the test
    // catches.
    const char* dir = std::getenv("ZX_SOURCE_DIR");
    std::ifstream f(std::string(dir ? dir : ".") + "/tests/fixtures/nfe/txt/modelos.txt",
                    std::ios::binary);
    std::map<std::string, std::vector<std::string>> r;
    std::string linha, versao;
    while (std::getline(f, linha)) {
        // Only a line that starts with "== " opens a new version, so "== 4.00" files the lines
        // after it under "4.00". getline drops just the LF and the stream is binary, so a CR in
        // the fixture would stay in the line and fail the comparison.
        if (linha.rfind("== ", 0) == 0)
            versao = linha.substr(3);
        else
            r[versao].push_back(linha);
    }
    return r;
}

// Cuts the text at each CR LF: "A\r\nB\r\n" gives A and B and ends with inicio at 6, the size of
// the text. A tail without CR LF isn't returned, but it fails the check below.
std::vector<std::string> Linhas(const std::string& t) {
    std::vector<std::string> r;
    size_t inicio = 0, p;
    while ((p = t.find("\r\n", inicio)) != std::string::npos) {
        r.push_back(t.substr(inicio, p - inicio));
        inicio = p + 2;
    }
    EXPECT_EQ(inicio, t.size()) << "every line ends with CR LF";
    return r;
}

TEST(LayoutTXTModelos, EveryLineOfEveryTemplateIsTheLayoutsOwn) {
    const auto esperados = ModelosEsperados();
    // With an empty map the loop would check nothing and the test would pass.
    ASSERT_EQ(esperados.size(), 4u);
    for (const auto& [versao, linhas] : esperados) {
        SCOPED_TRACE(versao);
        const std::vector<std::string> obtidas = Linhas(CarregaLayoutTXT(versao));
        // Has to stop the test, because the loop below indexes obtidas by the fixture's line
        // count.
        ASSERT_EQ(obtidas.size(), linhas.size());
        for (size_t i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(obtidas[i], linhas[i]) << "line " << i + 1;
    }
}

// The image of the example document with one more group of a kind, for a layout version.
std::string Imagem(double versao, void (*acrescenta)(TNFe&)) {
    // The group is added after AdaptaLayout, so it reaches the writer just as the case set it,
    // even where the layout has no line for it. The TXT option must be on before MontaXML, which
    // fills the image.
    auto nfe = NFeExemplo();
    AdaptaLayout(*nfe, versao);
    acrescenta(*nfe);
    TNFeW w(*nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.MontaXML();
    // The extra CR LF at both ends lets a search for "\r\n" plus a record also match the first and
    // the last record.
    return "\r\n" + w.Gerador.ArquivoFormatoTXT + "\r\n";
}

// Relies on the one item NFeExemplo makes by default. The quantity 1.5 is expected as 1.5000 in
// L01.
void Combustivel(TNFe& n) {
    TComb& c = n.det.ObtemItem(0).prod.comb;
    c.cProdANP = 320102001;
    c.descANP = "GASOLINA C COMUM";
    c.CODIF = "777";
    c.qTemp = 1.5;
    c.UFcons = "SP";
}
// uaRestrito is the 1 in the expected L record.
void Arma(TNFe& n) {
    TarmaCollectionItem& a = n.det.ObtemItem(0).prod.arma.NovoItem();
    a.tpArma = uaRestrito;
    a.nSerie = "SER9";
    a.nCano = "CANO7";
    a.descr = "PISTOLA";
}
// Fields of the volume left unset show up as the empty columns at the end of X26.
void Lacres(TNFe& n) {
    TVolCollectionItem& v = n.transp.vol.NovoItem();
    v.qVol = 2;
    v.esp = "CAIXA";
    v.lacres.NovoItem().nLacre = "LACRE42";
}
void Entrega(TNFe& n) {
    n.entrega.CNPJouCPF = "11222333000181";
    n.entrega.xNome = "DEPOSITO";
    n.entrega.xLgr = "RUA B";
    n.entrega.nro = "10";
    n.entrega.xBairro = "CENTRO";
    n.entrega.cMun = 3550308;
    n.entrega.xMun = "SAO PAULO";
    n.entrega.UF = "SP";
}

// One row of the image table. A tem that spans several records also requires them to be adjacent
// and in that order.
struct CasoImagem {
    const char* nome;
    double versao;
    void (*acrescenta)(TNFe&);
    const char* tem;     // a record the image holds ("" = none asked)
    const char* naoTem;  // a record start the image lacks
};

// A naoTem such as "\r\nL|" is only the start of a record, so it rules the record out whatever its
// fields hold. "\r\nX33|\r\n" is narrower: it rules out just an X33 with no value.
const CasoImagem kImagens[] = {
    {"combustível em 2.00 vai no L01", 2.0, Combustivel, "\r\nL01|320102001|777|1.5000|SP\r\n",
     "\r\nL|"},
    {"combustível em 4.00 não acha linha", 4.0, Combustivel, "", "\r\nL|"},
    {"arma em 4.00 vai no L", 4.0, Arma, "\r\nL|1|SER9|CANO7|PISTOLA\r\n", "\r\nL01|"},
    {"arma em 2.00 não acha linha", 2.0, Arma, "", "\r\nL|"},
    {"lacre em 2.00", 2.0, Lacres, "\r\nX26|2|CAIXA||||\r\nX33|LACRE42\r\n", "\r\nX33|\r\n"},
    {"lacre em 4.00 some", 4.0, Lacres, "\r\nX26|2|CAIXA||||\r\n", "\r\nX33|"},
    {"entrega em 4.00 preenche G02 e GA02", 4.0, Entrega,
     "\r\nG02|11222333000181\r\nG02b|DEPOSITO\r\nGA02|11222333000181\r\n", "\r\nG02a|"},
    {"entrega em 2.00 só G02", 2.0, Entrega, "\r\nG02|11222333000181\r\n", "\r\nGA02|"},
};

TEST(LayoutTXTModelos, GroupsReachOnlyTheLinesTheirIdSelects) {
    // The mode outlives the call, so it is set back to tzSistema after the loop for the tests that
    // run later.
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    for (const CasoImagem& c : kImagens) {
        SCOPED_TRACE(c.nome);
        const std::string img = Imagem(c.versao, c.acrescenta);
        if (*c.tem)
            EXPECT_NE(img.find(c.tem), std::string::npos) << img;
        EXPECT_EQ(img.find(c.naoTem), std::string::npos) << img;
    }
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema);
}

}  // namespace modelos_txt
}  // namespace zx::fiscal
