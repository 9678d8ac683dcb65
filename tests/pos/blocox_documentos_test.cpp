// The Bloco X documents and request messages as the authority reads them: every value checked
// through xmllint's XPath on the text written, the signatures verified by xmlsec1 with the test
// certificate, the ZIP opened by unzip.
#include "pos/blocox/blocox_componente.h"
#include "pos/blocox/blocox_zip.h"

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <locale>
#include <sstream>

#include "platform/crypto/certificados_teste.h"
#include "support/processos_teste.h"

namespace zx::pos::blocox {
namespace blocox_documentos_teste {

// Builds the Z reduction, the stock file and the request messages, then hands the text to command
// line tools and compares what they print. A fixture supplies a component with certificate and
// identification; the tests fill its builders, call GerarXML or SaveToFileName, and read
// XMLOriginal and XMLAssinado. Both texts belong to the builder and are rebuilt by the next call,
// so a test that compares two builds keeps copies. The tools run through one process helper, whose
// code of -1 stands for a run that did not end normally.
struct Execucao {
    int codigo = -1;
    std::string saida, erros;
};

// Waits for the program to end before reading both streams, so the output is complete and errors
// can be shown in the failure message.
Execucao executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    zx::test::aguardaFim(p);
    Execucao e;
    // An exit code means something only after a normal exit; a crash is turned into -1 so that a
    // check for 0 fails.
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = p.readAllStandardOutput().toStdString();
    e.erros = p.readAllStandardError().toStdString();
    return e;
}

// The caller owns the folder and must keep it alive while the returned path is in use, because
// QTemporaryDir deletes its contents when destroyed.
std::string grava(const QTemporaryDir& pasta, const std::string& nome, const std::string& texto) {
    const std::string arquivo = pasta.filePath(QString::fromStdString(nome)).toStdString();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // tool opens it. Binary mode keeps the bytes as they are, which the ZIP test needs too.
    std::ofstream(arquivo, std::ios::binary) << texto;
    return arquivo;
}

// The result of an XPath expression on the document, as xmllint prints it; the document must
// be well-formed XML.
std::string xpath(const std::string& xml, const std::string& expressao) {
    QTemporaryDir pasta;
    const std::string arquivo = grava(pasta, "documento.xml", xml);
    Execucao e = executa(QStringLiteral("xmllint"),
                         {QStringLiteral("--xpath"), QString::fromStdString(expressao),
                          QString::fromStdString(arquivo)});
    EXPECT_EQ(e.codigo, 0) << expressao << ": " << e.erros;
    // xmllint ends its output with a newline; one is taken off so that results compare with plain
    // literals.
    if (!e.saida.empty() && e.saida.back() == '\n')
        e.saida.pop_back();
    return e.saida;
}

// The names of the children of the element the expression selects, in order.
std::string filhos(const std::string& xml, const std::string& elemento) {
    std::string nomes;
    // The expression should select a single element: with several, count would add up the children
    // of them all while name() below reads only the first match.
    const int n = std::stoi(xpath(xml, "count(" + elemento + "/*)"));
    // XPath positions start at 1. Each name costs one more xmllint run.
    for (int i = 1; i <= n; ++i)
        nomes += (nomes.empty() ? "" : " ") +
                 xpath(xml, "name(" + elemento + "/*[" + std::to_string(i) + "])");
    return nomes;
}

// The text left in saida is what the tests print when a verification does not give the expected
// result.
bool xmlsec1Verifica(const std::string& xml, std::string& saida) {
    return crypto::teste::Xmlsec1Verifica(xml, "Mensagem", saida);
}

// GoogleTest makes a new fixture object for each test, so lines added to bx or settings changed in
// one test do not reach the next.
class BlocoX : public ::testing::Test {
protected:
    // VersaoER is left alone here, so a test starts in the older layout, erv0204, unless it
    // chooses the other.
    void SetUp() override {
        fiscal::TCertificadosConf& c = bx.Configuracoes().Certificados();
        // Signing needs this certificate: GerarXML(true) on a component without one throws.
        c.DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
        c.DefineSenha(crypto::teste::kSenha);
        bx.Estabelecimento.Ie = "251234567";
        bx.PafECF.NumeroCredenciamento = "ABC1234567";
        bx.ECF.NumeroFabricacao = "BE091010100011223344";
    }

    // Adds one totaliser with one product and one service whose net totals, 12.35 and 0.15, make
    // up its 12.50. It appends, so a second call in the same test would leave two totalisers.
    void preencheReducaoZ() {
        TZxBlocoX_ReducaoZ& z = bx.ReducaoZ;
        z.DataReferencia = fiscal::CodificaData(2026, 12, 16);
        z.DataHoraEmissao = fiscal::CodificaDataHora(2026, 12, 17, 8, 5, 9);
        z.CRZ = 7;
        z.COO = 123;
        z.CRO = 1;
        z.VendaBrutaDiaria = 1234.5;
        z.GT = 1500;
        TZxBlocoX_Totalizador& t = z.Totalizadores.Add();
        t.Nome = "T1700";
        t.Valor = 12.5;
        TZxBlocoX_Produto& p = t.Produtos.Add();
        p.Descricao = "ARROZ 5KG";
        // Type and codes are set independently: the older layout writes CodigoProprio, 123, as
        // Codigo and still gives EAN as CodigoTipo.
        p.Codigo.Tipo = tpcEAN;
        p.Codigo.CodigoGTIN = "7891234567895";
        p.Codigo.CodigoCEST = "1700100";
        p.Codigo.CodigoNCMSH = "10063021";
        p.Codigo.CodigoProprio = "123";
        p.Quantidade = 2.5;
        p.Unidade = "UN";
        p.ValorDesconto = 0.25;
        p.ValorAcrescimo = 0.1;
        p.ValorTotalLiquido = 12.35;
        TZxBlocoX_Servico& s = t.Servicos.Add();
        s.Descricao = "ENTREGA";
        s.Codigo.CodigoProprio = "S1";
        s.Quantidade = 1;
        s.Unidade = "SV";
        s.ValorTotalLiquido = 0.15;
    }

    // Appends a line to the stock list and returns a reference to it, so that a test can change
    // single fields before generating. The defaults describe a positive stock taxed by ICMS at 17.
    TZxBlocoX_Produto& linhaEstoque() {
        TZxBlocoX_Produto& p = bx.Estoque.Produtos.Add();
        p.Descricao = "FEIJAO";
        p.Codigo.Tipo = tpcProprio;
        p.Codigo.CodigoProprio = "55";
        p.Codigo.CodigoGTIN = "7890000000017";
        p.Unidade = "KG";
        p.Quantidade = 10;
        p.ValorUnitario = 12.5;
        p.SituacaoTributaria = stTributadoICMS;
        p.Aliquota = 17;
        return p;
    }

    TZxBlocoX bx;
};

// The widths are minimums, not limits: CRZ 7 becomes 0007, but 123456 keeps all six digits. Money
// is written in cents without a separator, so 1234.5 becomes 123450 filled to 14 digits, and GT is
// filled to 18. A negative total is written without its sign.
TEST_F(BlocoX, ZReductionCountersAndTotalsAreZeroFilledDigits) {
    const struct {
        const char* rotulo;
        std::function<void(TZxBlocoX_ReducaoZ&)> ajusta;
        const char* elemento;
        const char* esperado;
    } casos[] = {
        {"CRZ 7", [](auto& z) { z.CRZ = 7; }, "CRZ", "0007"},
        {"CRZ longer than its width", [](auto& z) { z.CRZ = 123456; }, "CRZ", "123456"},
        {"COO 123 in six digits", [](auto& z) { z.COO = 123; }, "COO", "000123"},
        {"COO 123 in nine digits",
         [](auto& z) {
             z.COO = 123;
             // Only the value 1 asks for nine digits; 0 and 2 both give six.
             z.TamanhoCOO = 1;
         },
         "COO", "000000123"},
        {"COO with another size asked",
         [](auto& z) {
             z.COO = 123;
             z.TamanhoCOO = 2;
         },
         "COO", "000123"},
        {"CRO 1", [](auto& z) { z.CRO = 1; }, "CRO", "001"},
        {"gross sale 0", [](auto& z) { z.VendaBrutaDiaria = 0; }, "VendaBrutaDiaria",
         "00000000000000"},
        {"gross sale 1234.5", [](auto& z) { z.VendaBrutaDiaria = 1234.5; }, "VendaBrutaDiaria",
         "00000000123450"},
        {"gross sale rounded to cents", [](auto& z) { z.VendaBrutaDiaria = 0.125001; },
         "VendaBrutaDiaria", "00000000000013"},
        {"GT 1500", [](auto& z) { z.GT = 1500; }, "GT", "000000000000150000"},
        {"negative GT loses its sign", [](auto& z) { z.GT = -2.5; }, "GT", "000000000000000250"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        TZxBlocoX_ReducaoZ& z = bx.ReducaoZ;
        // The cases share one builder, so every counter and total goes back to zero before the
        // case sets its own.
        z.CRZ = z.COO = z.CRO = 0;
        z.TamanhoCOO = 0;
        z.VendaBrutaDiaria = z.GT = 0;
        c.ajusta(z);
        z.GerarXML(false);
        // The full path, not a // search, also checks where the element stands in the document.
        EXPECT_EQ(xpath(z.XMLOriginal, std::string("string(/ReducaoZ/Mensagem/Ecf/DadosReducaoZ/") +
                                           c.elemento + ")"),
                  c.esperado);
        // Generating with false must leave no signed text behind.
        EXPECT_TRUE(z.XMLAssinado.empty());
    }
}

// Checks the start of the text, the order of the blocks and the identification taken from the
// component's records. The children are compared as one string of names, so an extra element or a
// changed order fails as well.
TEST_F(BlocoX, ZReductionFrameCarriesTheIdentificationRecords) {
    // DataHoraEmissao, expected in the list below, is written only in this layout.
    bx.Configuracoes().VersaoER = erv0205;
    preencheReducaoZ();
    bx.ReducaoZ.GerarXML(false);
    const std::string& x = bx.ReducaoZ.XMLOriginal;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with this prefix.
    EXPECT_EQ(x.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ReducaoZ Versao=\"1.0\">", 0), 0u)
        << x.substr(0, 80);
    EXPECT_EQ(filhos(x, "/ReducaoZ/Mensagem"), "Estabelecimento PafEcf Ecf");
    EXPECT_EQ(xpath(x, "string(/ReducaoZ/Mensagem/Estabelecimento/Ie)"), "251234567");
    EXPECT_EQ(xpath(x, "string(/ReducaoZ/Mensagem/PafEcf/NumeroCredenciamento)"), "ABC1234567");
    EXPECT_EQ(xpath(x, "string(/ReducaoZ/Mensagem/Ecf/NumeroFabricacao)"), "BE091010100011223344");
    EXPECT_EQ(filhos(x, "/ReducaoZ/Mensagem/Ecf/DadosReducaoZ"),
              "DataReferencia DataHoraEmissao CRZ COO CRO VendaBrutaDiaria GT "
              "TotalizadoresParciais");
    EXPECT_EQ(xpath(x, "string(//DadosReducaoZ/DataReferencia)"), "2026-12-16");
    // Hour, minute and second are padded to two digits, 8:05:09 giving 08:05:09, with a T before
    // them and no zone offset.
    EXPECT_EQ(xpath(x, "string(//DadosReducaoZ/DataHoraEmissao)"), "2026-12-17T08:05:09");
    EXPECT_EQ(xpath(x, "string(//TotalizadorParcial/Nome)"), "T1700");
    EXPECT_EQ(xpath(x, "string(//TotalizadorParcial/Valor)"), "12.50");
    EXPECT_EQ(filhos(x, "//TotalizadorParcial/ProdutosServicos"), "Produto Servico");
}

// The two groups behave differently when empty: TotalizadoresParciais is left out, while a
// totaliser without lines still carries an empty ProdutosServicos.
TEST_F(BlocoX, TotalisersGroupOnlyWhenThereAreTotalisers) {
    bx.ReducaoZ.GerarXML(false);
    EXPECT_EQ(xpath(bx.ReducaoZ.XMLOriginal, "count(//TotalizadoresParciais)"), "0");

    TZxBlocoX_Totalizador& t = bx.ReducaoZ.Totalizadores.Add();
    t.Nome = "F1";
    bx.ReducaoZ.GerarXML(false);
    const std::string& x = bx.ReducaoZ.XMLOriginal;
    EXPECT_EQ(xpath(x, "count(//TotalizadoresParciais/TotalizadorParcial)"), "1");
    EXPECT_EQ(xpath(x, "count(//TotalizadorParcial/ProdutosServicos)"), "1");
    // node() also counts text, so 0 shows that the group holds neither elements nor white space.
    EXPECT_EQ(xpath(x, "count(//TotalizadorParcial/ProdutosServicos/node())"), "0");
    // Valor was not set on this totaliser, and the element is still written, as zero.
    EXPECT_EQ(xpath(x, "string(//TotalizadorParcial/Valor)"), "0.00");
}

// The two layouts differ in the line elements and DataHoraEmissao alone.
TEST_F(BlocoX, LayoutVersionChangesOnlyTheLinesAndTheEmissionTime) {
    // One product and one service on the Z side and one product in stock are enough, since the
    // same data is generated in both layouts and only the version changes between rounds.
    preencheReducaoZ();
    linhaEstoque();
    bx.Estoque.DataReferencia = fiscal::CodificaData(2026, 12, 16);
    struct Versao {
        TVersaoER versao;
        const char* produtoZ;
        const char* servicoZ;
        const char* produtoEstoque;
    };
    const Versao versoes[] = {
        {erv0204, "Descricao Codigo CodigoTipo Quantidade Unidade ValorUnitario",
         "Descricao Codigo CodigoTipo Quantidade Unidade ValorUnitario",
         "Descricao Codigo CodigoTipo Quantidade Unidade ValorUnitario SituacaoTributaria "
         "Aliquota IsArredondado Ippt SituacaoEstoque"},
        {erv0205,
         "Descricao CodigoGTIN CodigoCEST CodigoNCMSH CodigoProprio Quantidade Unidade "
         "ValorDesconto ValorAcrescimo ValorCancelamento ValorTotalLiquido",
         "Descricao CodigoProprio Quantidade Unidade ValorDesconto ValorAcrescimo "
         "ValorCancelamento ValorTotalLiquido",
         "Descricao CodigoGTIN CodigoCEST CodigoNCMSH CodigoProprio Quantidade "
         "QuantidadeTotalAquisicao Unidade ValorUnitario ValorTotalAquisicao "
         "ValorTotalICMSDebitoFornecedor ValorBaseCalculoICMSST ValorTotalICMSST "
         "SituacaoTributaria Aliquota IsArredondado Ippt SituacaoEstoque"},
    };
    // First index the layout, second the document: 0 for the Z reduction, 1 for the stock. The
    // enumerator itself is the first index, which relies on erv0204 and erv0205 having the values
    // 0 and 1.
    std::string semLinhas[2][2];
    for (const Versao& v : versoes) {
        SCOPED_TRACE(v.versao == erv0204 ? "erv0204" : "erv0205");
        bx.Configuracoes().VersaoER = v.versao;
        bx.ReducaoZ.GerarXML(false);
        bx.Estoque.GerarXML(false);
        const std::string& z = bx.ReducaoZ.XMLOriginal;
        const std::string& e = bx.Estoque.XMLOriginal;
        // The older layout has a single Codigo with its type, and the newer one a separate element
        // for each code; a service has only CodigoProprio there.
        EXPECT_EQ(filhos(z, "//ProdutosServicos/Produto"), v.produtoZ);
        EXPECT_EQ(filhos(z, "//ProdutosServicos/Servico"), v.servicoZ);
        EXPECT_EQ(filhos(e, "//Produtos/Produto"), v.produtoEstoque);
        EXPECT_EQ(xpath(z, "count(//DataHoraEmissao)"), v.versao == erv0205 ? "1" : "0");
        // Everything but the lines and the emission time, as text.
        auto fora = [](std::string x, std::initializer_list<const char*> tags) {
            for (const char* tag : tags) {
                const std::string abre = std::string("<") + tag + ">",
                                  fecha = std::string("</") + tag + ">";
                // Cuts from each opening tag through the next closing one until none is left: in
                // a<Produto>x</Produto>b the 20 characters from position 1 go, leaving ab. The
                // closing bracket in the search keeps Produtos and ProdutosServicos from matching
                // Produto. It works on a copy, so the builder's text stays whole.
                for (size_t p; (p = x.find(abre)) != std::string::npos;)
                    x.erase(p, x.find(fecha, p) + fecha.size() - p);
            }
            return x;
        };
        // The copies must be taken inside the loop, because the next round rebuilds both
        // documents.
        semLinhas[v.versao][0] = fora(z, {"Produto", "Servico", "DataHoraEmissao"});
        semLinhas[v.versao][1] = fora(e, {"Produto"});
    }
    // With the lines and the emission time cut out, the texts of the two layouts must agree byte
    // for byte.
    EXPECT_EQ(semLinhas[0][0], semLinhas[1][0]);
    EXPECT_EQ(semLinhas[0][1], semLinhas[1][1]);

    // In the older layout the Z line's ValorUnitario carries the line's net total.
    bx.Configuracoes().VersaoER = erv0204;
    // The loop ended in the newer layout, so the document has to be built again before its older
    // elements can be read.
    bx.ReducaoZ.GerarXML(false);
    const std::string& z = bx.ReducaoZ.XMLOriginal;
    // The line holds 2.5 units for 12.35, and the whole 12.35 is expected here, not 4.94 for each
    // unit.
    EXPECT_EQ(xpath(z, "string(//Produto/ValorUnitario)"), "12.35");
    EXPECT_EQ(xpath(z, "string(//Produto/Codigo)"), "123");
    EXPECT_EQ(xpath(z, "string(//Produto/CodigoTipo)"), "EAN");
    // A product's quantity takes three decimals and a service's only two, hence 2.500 here and
    // 1.00 below.
    EXPECT_EQ(xpath(z, "string(//Produto/Quantidade)"), "2.500");
    EXPECT_EQ(xpath(z, "string(//Servico/Quantidade)"), "1.00");
}

// The sign of the quantity moves into SituacaoEstoque: -3 gives 3.000 and Negativo, while zero
// counts as Positivo. A zero rate is written as 0.00 for ICMS and ISSQN, but untaxed and exempt
// lines get an empty Aliquota. A tax situation outside the list gives empty texts instead of an
// exception.
TEST_F(BlocoX, StockLinesAsTheAuthorityReadsThem) {
    const struct {
        const char* rotulo;
        double quantidade;
        TZxBlocoX_SituacaoTributaria situacao;
        double aliquota;
        const char* qtd;
        const char* estoque;
        const char* textoSituacao;
        const char* textoAliquota;  // nullptr: the empty element
    } casos[] = {
        {"owed stock", -3, stTributadoICMS, 17, "3.000", "Negativo", "Tributado pelo ICMS",
         "17.00"},
        {"stock at zero is positive", 0, stNaoTributado, 0, "0.000", "Positivo", "Nao tributado",
         nullptr},
        {"exempt at rate 0", 4.25, stIsento, 0, "4.250", "Positivo", "Isento", nullptr},
        {"ICMS at rate 0", 1, stTributadoICMS, 0, "1.000", "Positivo", "Tributado pelo ICMS",
         "0.00"},
        {"ISSQN at rate 0", 1, stTributadoISSQN, 0, "1.000", "Positivo", "Tributado pelo ISSQN",
         "0.00"},
        {"substitution with a rate", 1, stSubstituicaoTributaria, 7, "1.000", "Positivo",
         "Substituicao tributaria", "7.00"},
        {"a value outside the list", 1, static_cast<TZxBlocoX_SituacaoTributaria>(9), 0, "1.000",
         "Positivo", "", nullptr},
    };
    bx.Configuracoes().VersaoER = erv0205;
    bx.Estoque.DataReferencia = fiscal::CodificaData(2026, 11, 30);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // linhaEstoque appends, and string() reads the first match, so without this every later
        // case would still see the line of the first one.
        bx.Estoque.Produtos.Clear();
        TZxBlocoX_Produto& p = linhaEstoque();
        p.Quantidade = c.quantidade;
        p.SituacaoTributaria = c.situacao;
        p.Aliquota = c.aliquota;
        // Set away from the other choices' texts so that the flag and the producer mark can be
        // read back as true and Terceiros.
        p.IsArredondado = true;
        p.Ippt = ipTerceiros;
        bx.Estoque.GerarXML(false);
        const std::string& x = bx.Estoque.XMLOriginal;
        EXPECT_EQ(xpath(x, "string(/Estoque/Mensagem/DadosEstoque/DataReferencia)"), "2026-11-30");
        EXPECT_EQ(xpath(x, "string(//Produto/Quantidade)"), c.qtd);
        EXPECT_EQ(xpath(x, "string(//Produto/SituacaoEstoque)"), c.estoque);
        EXPECT_EQ(xpath(x, "string(//Produto/SituacaoTributaria)"), c.textoSituacao);
        EXPECT_EQ(xpath(x, "string(//Produto/ValorUnitario)"), "12.500");
        EXPECT_EQ(xpath(x, "string(//Produto/IsArredondado)"), "true");
        EXPECT_EQ(xpath(x, "string(//Produto/Ippt)"), "Terceiros");
        if (c.textoAliquota) {
            EXPECT_EQ(xpath(x, "string(//Produto/Aliquota)"), c.textoAliquota);
        } else {
            // string() returns an empty text both for an empty element and for none at all, so the
            // raw XML is searched to show that the element is there.
            EXPECT_NE(x.find("<Aliquota/>"), std::string::npos);
        }
    }

    // Without lines the Produtos group is left out altogether, not written empty.
    bx.Estoque.Produtos.Clear();
    bx.Estoque.GerarXML(false);
    EXPECT_EQ(xpath(bx.Estoque.XMLOriginal, "count(//DadosEstoque/Produtos)"), "0");
}

// Outer spaces are trimmed, inner runs become one space and accented letters lose their accents.
// The & and < must be escaped in the text, or xmllint would reject it; the value read back has
// them decoded again.
TEST_F(BlocoX, TextsAreCleanedAndEscaped) {
    TZxBlocoX_Produto& p = linhaEstoque();
    p.Descricao = "  PÃO   DE AÇÚCAR & <CIA>  ";
    p.Unidade = "";
    bx.Estoque.GerarXML(false);
    const std::string& x = bx.Estoque.XMLOriginal;
    EXPECT_EQ(xpath(x, "string(//Produto/Descricao)"), "PAO DE ACUCAR & <CIA>");
    // An empty unit still produces its element.
    EXPECT_NE(x.find("<Unidade/>"), std::string::npos);
}

// A Brazilian workstation writes "12,50"; the authority's schema wants a point in every number.
TEST_F(BlocoX, NumbersTakeAPointUnderABrazilianLocale) {
    // The locale is compiled into a temporary folder, so the test does not depend on which locales
    // the machine has installed.
    QTemporaryDir locais;
    const std::string pasta = locais.path().toStdString();
    Execucao gerado =
        executa(QStringLiteral("localedef"),
                {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"),
                 QStringLiteral("UTF-8"), QString::fromStdString(pasta + "/pt_BR.UTF-8")});
    ASSERT_EQ(gerado.codigo, 0) << gerado.erros;
    // glibc looks for locales in LOCPATH, so it must be set before the first request for pt_BR
    // below.
    setenv("LOCPATH", pasta.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr);
    // C functions, C++ streams and Qt keep their locale settings separately, so all three are
    // switched; the former C++ locale is kept for the way back.
    const std::locale antes = std::locale::global(std::locale("pt_BR.UTF-8"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The locale belongs to the whole process, so a destructor puts it back even when an ASSERT
    // leaves the test early. Declared after locais, it runs before the folder with the compiled
    // locale is removed.
    struct Volta {
        std::locale antes;
        ~Volta() {
            std::setlocale(LC_ALL, "C");
            std::locale::global(antes);
            unsetenv("LOCPATH");
            QLocale::setDefault(QLocale::c());
        }
    } volta{antes};
    char amostra[16];
    // Proves that number formatting really writes a comma now; otherwise the checks below could
    // pass without testing anything.
    std::snprintf(amostra, sizeof amostra, "%.2f", 12.5);
    ASSERT_STREQ(amostra, "12,50");  // the locale is in force

    bx.Configuracoes().VersaoER = erv0205;
    preencheReducaoZ();
    TZxBlocoX_Produto& p = linhaEstoque();
    // These acquisition and substitution fields are written only in the newer layout chosen above;
    // each gets a fraction so that its separator shows.
    p.QuantidadeTotalAquisicao = 1.5;
    p.ValorTotalAquisicao = 1234.56;
    p.ValorTotalICMSDebitoFornecedor = 0.5;
    p.ValorBaseCalculoICMSST = 2.25;
    p.ValorTotalICMSST = 0.38;
    p.Aliquota = 17.5;
    bx.ReducaoZ.GerarXML(false);
    bx.Estoque.GerarXML(false);
    const std::string& z = bx.ReducaoZ.XMLOriginal;
    const std::string& e = bx.Estoque.XMLOriginal;
    EXPECT_EQ(xpath(z, "string(//TotalizadorParcial/Valor)"), "12.50");
    EXPECT_EQ(xpath(z, "string(//Produto/Quantidade)"), "2.500");
    EXPECT_EQ(xpath(z, "string(//Produto/ValorDesconto)"), "0.25");
    EXPECT_EQ(xpath(z, "string(//Produto/ValorAcrescimo)"), "0.10");
    EXPECT_EQ(xpath(z, "string(//Produto/ValorTotalLiquido)"), "12.35");
    EXPECT_EQ(xpath(z, "string(//Servico/Quantidade)"), "1.00");
    EXPECT_EQ(xpath(z, "string(//DadosReducaoZ/VendaBrutaDiaria)"), "00000000123450");
    EXPECT_EQ(xpath(e, "string(//Produto/Quantidade)"), "10.000");
    EXPECT_EQ(xpath(e, "string(//Produto/QuantidadeTotalAquisicao)"), "1.500");
    EXPECT_EQ(xpath(e, "string(//Produto/ValorUnitario)"), "12.500");
    EXPECT_EQ(xpath(e, "string(//Produto/ValorTotalAquisicao)"), "1234.56");
    EXPECT_EQ(xpath(e, "string(//Produto/ValorTotalICMSDebitoFornecedor)"), "0.50");
    EXPECT_EQ(xpath(e, "string(//Produto/ValorBaseCalculoICMSST)"), "2.25");
    EXPECT_EQ(xpath(e, "string(//Produto/ValorTotalICMSST)"), "0.38");
    EXPECT_EQ(xpath(e, "string(//Produto/Aliquota)"), "17.50");
    // None of the descriptions, codes or units filled in holds a comma, so one found here could
    // only come from a number.
    EXPECT_EQ(z.find(','), std::string::npos);
    EXPECT_EQ(e.find(','), std::string::npos);
}

// Signs both documents through their common base, then changes one digit to show that the
// signature really covers the identification data.
TEST_F(BlocoX, SignedDocumentsVerifyWithTheCompanyCertificate) {
    bx.Configuracoes().VersaoER = erv0205;
    preencheReducaoZ();
    linhaEstoque();
    // The casts give both pointers the one type that a braced list in a range for needs.
    for (TZxBlocoX_BaseFile* doc : {static_cast<TZxBlocoX_BaseFile*>(&bx.ReducaoZ),
                                    static_cast<TZxBlocoX_BaseFile*>(&bx.Estoque)}) {
        doc->GerarXML(true);
        const std::string& assinado = doc->XMLAssinado;
        SCOPED_TRACE(assinado.substr(0, 80));
        // These documents keep the XML declaration in the signed text too, unlike the request
        // messages.
        EXPECT_EQ(assinado.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
        EXPECT_EQ(doc->XMLOriginal.rfind("<?xml", 0), 0u);
        std::string saida;
        EXPECT_TRUE(xmlsec1Verifica(assinado, saida)) << saida;
        // The signature is the root's last child, beside Mensagem, and covers the document.
        const std::string raiz = xpath(assinado, "name(/*)");
        EXPECT_EQ(filhos(assinado, "/*"), "Mensagem Signature");
        // An empty Reference URI means the whole document that holds the signature. local-name()
        // is used because the signature elements sit in a namespace for which the query has no
        // prefix.
        EXPECT_EQ(xpath(assinado,
                        "string(/*/*[local-name()='Signature']/*[local-name()="
                        "'SignedInfo']/*[local-name()='Reference']/@URI)"),
                  "");
        std::string alterado = assinado;
        const size_t p = alterado.find("251234567");
        ASSERT_NE(p, std::string::npos);
        // The replacement has the same length and leaves the XML well formed, so only the
        // signature can make the verification fail.
        alterado.replace(p, 9, "251234568");
        EXPECT_FALSE(xmlsec1Verifica(alterado, saida)) << raiz;
    }
}

// The provider signs the one-pass way or through xmlsec for texts of other shapes; both sign
// the whole document.
TEST_F(BlocoX, MessagesOfEveryShapeAreSignedWhole) {
    const char* casos[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Estoque Versao=\"1.0\"><Mensagem><Ie>1</Ie>"
        "</Mensagem></Estoque>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Estoque Versao=\"1.0\"><Mensagem><!-- x -->"
        "<Ie>1</Ie></Mensagem></Estoque>",
        "<Estoque Versao=\"1.0\">\n  <Mensagem>\n    <Ie>1</Ie>\n  </Mensagem>\n</Estoque>",
    };
    for (const char* xml : casos) {
        SCOPED_TRACE(xml);
        const std::string assinado = bx.AssinaMensagem(xml, "Estoque");
        std::string saida;
        EXPECT_TRUE(xmlsec1Verifica(assinado, saida)) << saida;
        // The signature must be a direct child of the root, and there must be just one.
        EXPECT_EQ(xpath(assinado, "count(/Estoque/*[local-name()='Signature'])"), "1");
        EXPECT_EQ(xpath(assinado, "string(//*[local-name()='Reference']/@URI)"), "");
        // Signing neither adds nor removes the declaration: the result starts with one exactly
        // when the input did.
        EXPECT_EQ(assinado.rfind("<?xml", 0) == 0, std::string(xml).rfind("<?xml", 0) == 0);
        // Signed again, the old signature is replaced.
        const std::string outra = bx.AssinaMensagem(assinado, "Estoque");
        EXPECT_TRUE(xmlsec1Verifica(outra, saida)) << saida;
        // Counted anywhere in the document, so a leftover signature below another element would
        // show as well.
        EXPECT_EQ(xpath(outra, "count(//*[local-name()='Signature'])"), "1");
    }
}

// The unsigned text is built before signing is tried, so it survives the exception while
// XMLAssinado stays empty.
TEST_F(BlocoX, SigningWithoutACertificateLeavesTheOriginalBuilt) {
    // A separate component is needed, as the fixture has already given bx a certificate.
    TZxBlocoX semCertificado;
    semCertificado.Estabelecimento.Ie = "1";
    EXPECT_ANY_THROW(semCertificado.Estoque.GerarXML(true));
    EXPECT_EQ(semCertificado.Estoque.XMLOriginal.rfind("<?xml", 0), 0u);
    EXPECT_TRUE(semCertificado.Estoque.XMLAssinado.empty());
}

// Runs every request builder through the base class and checks root, fields, order and signature.
// Three of them share the root Manutencao, so a failure traced under that name has to be told
// apart by its values.
TEST_F(BlocoX, RequestMessagesAreSignedWithoutDeclaration) {
    bx.ConsultarProcessamentoArquivo.Recibo = "R-1";
    bx.ConsultarHistoricoArquivo.Recibo = "R-2";
    bx.ListarArquivos.IE = "251234567";
    bx.DownloadArquivo.Recibo = "R-3";
    bx.CancelarArquivo.Recibo = "R-4";
    bx.CancelarArquivo.Motivo = "Enviado em duplicidade";
    bx.ReprocessarArquivo.Recibo = "R-5";
    bx.ReprocessarArquivo.Motivo = "Corrigido & reenviado";
    bx.ConsultarPendenciasContribuinte.IE = "251234560";
    bx.ConsultarPendenciasDesenvolvedorPafEcf.CNPJ = "11222333000181";
    const struct {
        TZxBlocoX_BaseFile* builder;
        const char* raiz;
        const char* elementos;
        const char* valores;  // the element texts, "|" between them
    } casos[] = {
        {&bx.ConsultarProcessamentoArquivo, "Manutencao", "Recibo", "R-1"},
        {&bx.ConsultarHistoricoArquivo, "ConsultarHistoricoArquivo", "Recibo", "R-2"},
        {&bx.ListarArquivos, "ListarArquivos", "IE", "251234567"},
        {&bx.DownloadArquivo, "DownloadArquivo", "Recibo", "R-3"},
        {&bx.CancelarArquivo, "Manutencao", "Recibo Motivo", "R-4|Enviado em duplicidade"},
        {&bx.ReprocessarArquivo, "Manutencao", "Recibo Motivo", "R-5|Corrigido & reenviado"},
        {&bx.ConsultarPendenciasContribuinte, "ConsultarPendenciasContribuinte", "IE", "251234560"},
        {&bx.ConsultarPendenciasDesenvolvedorPafEcf, "ConsultarPendenciasDesenvolvedorPafEcf",
         "CNPJ", "11222333000181"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.raiz);
        // The flag is on for these builders without being set by the test. It affects the signed
        // text alone; XMLOriginal keeps its declaration.
        EXPECT_TRUE(c.builder->RemoverDeclaracao);
        c.builder->GerarXML(true);
        const std::string& original = c.builder->XMLOriginal;
        const std::string& assinado = c.builder->XMLAssinado;
        EXPECT_EQ(original.rfind(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") +
                                     c.raiz + " Versao=\"1.0\"><Mensagem>",
                                 0),
                  0u)
            << original;
        EXPECT_EQ(assinado.rfind(std::string("<") + c.raiz + " Versao=\"1.0\">", 0), 0u)
            << assinado.substr(0, 80);
        // Looks for a declaration or processing instruction at any position, not only at the
        // start.
        EXPECT_EQ(assinado.find("<?"), std::string::npos);
        std::string saida;
        EXPECT_TRUE(xmlsec1Verifica(assinado, saida)) << saida;
        EXPECT_EQ(filhos(assinado, "/*/Mensagem"), c.elementos);
        std::string valores;
        const int n = std::stoi(xpath(assinado, "count(/*/Mensagem/*)"));
        // Joins the texts in document order, so a reprocessing request gives R-5|Corrigido &
        // reenviado, with the escaped & decoded by string().
        for (int i = 1; i <= n; ++i)
            valores += (i > 1 ? "|" : "") +
                       xpath(assinado, "string(/*/Mensagem/*[" + std::to_string(i) + "])");
        EXPECT_EQ(valores, c.valores);

        // Unsigned, nothing is signed and the original keeps its declaration.
        c.builder->GerarXML(false);
        // The earlier call left a signed text in this builder, so an empty one here shows that an
        // unsigned build clears it.
        EXPECT_TRUE(c.builder->XMLAssinado.empty());
        EXPECT_EQ(c.builder->XMLOriginal, original);
    }
}

// The flag chooses between the signed and the plain text, and a line end of CR and LF is added in
// the file only. An existing file is replaced, while a folder that does not exist raises
// EZxBlocoXException.
TEST_F(BlocoX, SaveWritesTheSignedTextWhenThereIsOne) {
    QTemporaryDir pasta;
    const std::string assinado = pasta.filePath(QStringLiteral("z_assinado.xml")).toStdString();
    const std::string simples = pasta.filePath(QStringLiteral("z.xml")).toStdString();
    // Reads in binary so that the CR and LF are compared as written.
    auto le = [](const std::string& arquivo) {
        std::ifstream f(arquivo, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    // GerarXML was not called before, so saving has to build and sign the document itself.
    bx.ReducaoZ.SaveToFileName(assinado, true);
    EXPECT_EQ(le(assinado), bx.ReducaoZ.XMLAssinado + "\r\n");
    bx.CancelarArquivo.SaveToFileName(assinado, true);  // replaced
    // Comparing the whole content also shows that nothing of the longer or shorter earlier file is
    // left.
    EXPECT_EQ(le(assinado), bx.CancelarArquivo.XMLAssinado + "\r\n");
    bx.Estoque.SaveToFileName(simples, false);
    EXPECT_EQ(le(simples), bx.Estoque.XMLOriginal + "\r\n");
    EXPECT_EQ(xpath(le(simples), "name(/*)"), "Estoque");
    // A missing folder is not created.
    EXPECT_THROW(bx.Estoque.SaveToFileName(
                     pasta.filePath(QStringLiteral("falta/e.xml")).toStdString(), false),
                 EZxBlocoXException);
    EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("falta"))).exists());
}

// Both methods must be overridden by a concrete builder: called on the base they throw an
// exception that names the method.
TEST_F(BlocoX, TheBaseBuilderBuildsNothing) {
    TZxBlocoX_BaseFile base(bx);
    const struct {
        std::function<void()> chamada;
        const char* mensagem;
    } casos[] = {
        {[&] { base.GerarXML(true); }, "Método não implementado \"GerarXML\""},
        {[&] { base.SaveToFileName("x.xml", false); },
         "Método não implementado \"SaveToFileName\""},
    };
    for (const auto& c : casos) {
        try {
            c.chamada();
            // Reached only when the call returns without throwing, which must count as a failure.
            ADD_FAILURE() << c.mensagem;
        } catch (const EZxBlocoXException& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

// Unpacks the result with outside tools, which shows that other programs can read the archive and
// that the signed bytes come back unchanged.
TEST_F(BlocoX, ZipHoldsTheDocumentAsItsOneEntry) {
    linhaEstoque();
    bx.Estoque.GerarXML(true);
    const std::string base64 = ZiparXML(bx.Estoque.XMLAssinado, "Enviar.xml");
    QTemporaryDir pasta;
    // With this option Qt returns an empty array on an invalid character instead of skipping it,
    // so the check below also proves that the text is strict Base64.
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(base64),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_FALSE(bytes.isEmpty());
    const std::string arquivo = grava(pasta, "envio.zip", bytes.toStdString());
    Execucao lista =
        executa(QStringLiteral("zipinfo"), {QStringLiteral("-1"), QString::fromStdString(arquivo)});
    ASSERT_EQ(lista.codigo, 0) << lista.erros;
    // zipinfo -1 prints one name per line and nothing else, so equality proves that there is a
    // single entry with this name.
    EXPECT_EQ(lista.saida, "Enviar.xml\n");
    // unzip -p sends only the entry's content to standard output, so it can be compared with the
    // signed text byte for byte.
    Execucao conteudo = executa(
        QStringLiteral("unzip"),
        {QStringLiteral("-p"), QString::fromStdString(arquivo), QStringLiteral("Enviar.xml")});
    ASSERT_EQ(conteudo.codigo, 0) << conteudo.erros;
    EXPECT_EQ(conteudo.saida, bx.Estoque.XMLAssinado);
}

// ZxBlocoX returns the same object on each call, so a change made through it would be seen by
// every other user in the process; the test therefore only reads it.
TEST(BlocoXDataModule, HoldsOneComponentForSantaCatarinaInProduction) {
    TZxBlocoX& c = ZxBlocoX();
    EXPECT_EQ(&c, &ZxBlocoX());
    EXPECT_EQ(c.Configuracoes().VersaoER, erv0205);
    EXPECT_EQ(c.Configuracoes().WebServices().UF(), "SC");
    EXPECT_EQ(c.Configuracoes().WebServices().UFCodigo(), 42);
    EXPECT_EQ(c.Configuracoes().WebServices().Ambiente, fiscal::taProducao);
    // A component made anew starts in the older layout.
    TZxBlocoX novo;
    // The newer layout is thus a setting of the shared component, and code that creates its own
    // must choose it explicitly.
    EXPECT_EQ(novo.Configuracoes().VersaoER, erv0204);
}

}  // namespace blocox_documentos_teste
}  // namespace zx::pos::blocox
