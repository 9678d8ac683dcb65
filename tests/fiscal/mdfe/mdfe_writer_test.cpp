// Manifests built in code, written in layout 3.00 and judged by the authority's schemas (the
// manifest, its modal part as the component cuts it, and the processed manifest); layout 1.00 and
// the paper documents, which the package lacks, against expected text.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/validador_xsd.h"
#include "support/schemas.h"
#include "support/processos_teste.h"

namespace zx::fiscal::mdfe {
namespace {

// The name is appended directly, so the folder text has to end with its separator.
std::string SchemaMDFe(const std::string& arquivo) {
    return zx::test::pastaSchemas("mdfe-3.00") + arquivo;
}

// Messages are appended to erros and the text is not cleared here, so a caller that reuses one
// string also sees the messages of earlier calls. The verdict is the validator's own return value,
// not whether the list is empty.
bool ValidoMDFe(const std::string& xml, const std::string& arquivo, std::string& erros) {
    static std::map<std::string, std::unique_ptr<ValidadorXSD>> cache;
    auto& v = cache[arquivo];
    // Indexing the map inserts a null pointer for a new file name, so the schema is loaded on its
    // first use and the validator is kept for later calls.
    if (!v)
        v = std::make_unique<ValidadorXSD>(SchemaMDFe(arquivo));
    std::vector<std::string> lista;
    bool ok = v->Valida(xml, lista);
    for (const auto& e : lista)
        erros += e + "\n";
    return ok;
}

// A second verdict from the xmllint program, independent of ValidadorXSD. Unlike erros in
// ValidoMDFe, saida is replaced by what the program wrote to its error stream. The temporary
// folder is removed when dir goes out of scope, so the process must have ended before the return.
bool XmllintAceitaMDFe(const std::string& xml, const std::string& arquivo, std::string& saida) {
    QTemporaryDir dir;
    QString nome = dir.filePath("mdfe.xml");
    QFile f(nome);
    f.open(QIODevice::WriteOnly);
    f.write(xml.data(), static_cast<qint64>(xml.size()));
    // Closing flushes the buffered text; without it xmllint could read an incomplete file.
    f.close();
    QProcess p;
    p.start("xmllint", {"--noout", "--schema", QString::fromStdString(SchemaMDFe(arquivo)), nome});
    zx::test::aguardaFim(p);
    saida = QString::fromUtf8(p.readAllStandardError()).toStdString();
    // The exit code has meaning after a normal exit, so a crash counts as a refusal.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The modal group cut out of infModal under the MDF-e namespace, as the component validates it.
std::string ModalDoMDFe(const std::string& xml) {
    // Starts after the bracket that closes the infModal opening tag, whatever attributes that tag
    // has, and stops before its closing tag.
    size_t i = xml.find('>', xml.find("<infModal")) + 1;
    size_t f = xml.find("</infModal>");
    std::string interno = xml.substr(i, f - i);
    // With rodo as the group, a is 1, just past the bracket, and the name ends at the first space
    // or closing bracket, giving "rodo".
    size_t a = interno.find('<') + 1;
    std::string grupo = interno.substr(a, interno.find_first_of(" >", a) - a);
    // The cut piece loses the namespace it inherited from the root element, so it is declared
    // again here. The rest of the text, from after the name, follows unchanged, including
    // attributes of the group.
    return "<" + grupo + " xmlns=\"" + std::string(kNamespaceMDFe) + "\"" +
           interno.substr(a + grupo.size());
}

// Writes the manifest with the signature group forced in, which the default options leave out, as
// ChaveIdECodigoNumerico checks. The layout follows infMDFe.versao. The writer also changes the
// manifest it receives: after this call its Id, cMDF and cDV agree with the generated key.
std::string Escreve(TMDFe& m, std::string* alertas = nullptr, TVersaoMDFe = ve300) {
    TMDFeW w(m);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.MontaXML();
    if (alertas)
        for (const auto& a : w.Gerador.ListaDeAlertas)
            *alertas += a + "\n";
    return w.Gerador.ArquivoFormatoXML;
}

// The zone offsets by the states' own rules, as the company's configuration sets them.
class FusoMDFe : public ::testing::Environment {
public:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};
// GoogleTest takes ownership of the environment and deletes it. Registering it from a constant's
// initialiser puts it in place before the tests start.
const auto* const kFusoMDFe = ::testing::AddGlobalTestEnvironment(new FusoMDFe);

// monta returns a fresh manifest, so a case may change it freely; std::function lets the ready
// examples and the lambdas share one table. modal names the schema for the group that ModalDoMDFe
// cuts out.
struct CasoSchema {
    const char* nome;
    std::function<std::unique_ptr<TMDFe>()> monta;
    const char* modal;
};

}  // namespace

// Two validators judge the whole manifest and then its modal group apart. The same object then
// receives a protocol and is written again, this time judged as a processed manifest.
TEST(EscritorMDFe, CadaModalValidoContraOPacoteEOSchemaDoModal) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    const CasoSchema casos[] = {
        {"rodoviario simples", MDFeExemplo, "mdfeModalRodoviario_v3.00.xsd"},
        {"rodoviario completo", MDFeRodoviarioCompleto, "mdfeModalRodoviario_v3.00.xsd"},
        {"aereo", MDFeAereo, "mdfeModalAereo_v3.00.xsd"},
        {"aquaviario", MDFeAquaviario, "mdfeModalAquaviario_v3.00.xsd"},
        {"ferroviario", MDFeFerroviario, "mdfeModalFerroviario_v3.00.xsd"},
        {"carga propria com NF-e",
         [] {
             auto m = MDFeExemplo();
             m->ide.tpEmit = teTranspCargaPropria;
             m->infDoc.infMunDescarga[0].infNFe.AdicionaNovo().chNFe = ChaveNFeDoMDFe(3);
             // The totals are set along with the documents: no CT-e and one NF-e. The last test
             // uses this issuer type without touching the counts and still finds the CT-e group
             // written.
             m->tot.qCTe = 0;
             m->tot.qNFe = 1;
             return m;
         },
         "mdfeModalRodoviario_v3.00.xsd"},
        {"contingencia",
         [] {
             auto m = MDFeExemplo();
             m->ide.tpEmis = teContingencia;
             return m;
         },
         "mdfeModalRodoviario_v3.00.xsd"},
    };
    for (const CasoSchema& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto m = caso.monta();
        std::string alertas;
        std::string xml = Escreve(*m, &alertas);
        // Checked apart from the schemas, since a text can be valid while the writer still has
        // something to report.
        EXPECT_EQ(alertas, "");
        std::string erros;
        EXPECT_TRUE(ValidoMDFe(xml, "mdfe_v3.00.xsd", erros)) << erros << xml;
        std::string modal = ModalDoMDFe(xml);
        EXPECT_TRUE(ValidoMDFe(modal, caso.modal, erros)) << erros << modal;
        std::string saida;
        EXPECT_TRUE(XmllintAceitaMDFe(xml, "mdfe_v3.00.xsd", saida)) << saida;
        EXPECT_TRUE(XmllintAceitaMDFe(modal, caso.modal, saida)) << saida;

        // With a protocol the manifest is wrapped in mdfeProc, valid too.
        m->procMDFe.tpAmb = taHomologacao;
        // The ampersand tests the escaping: copied raw, it would make the processed text
        // malformed.
        m->procMDFe.verAplic = "SIM & CIA";
        // Relies on the Escreve call above, which leaves the Id as "MDFe" plus the 44 digits of
        // the key; SoDigitos drops the prefix.
        m->procMDFe.chMDFe = SoDigitos(m->infMDFe.Id);
        // Given without an offset; the -03:00 expected below comes from the detection mode set in
        // FusoMDFe.
        m->procMDFe.dhRecbto = CodificaDataHora(2019, 5, 10, 14, 31, 0);
        m->procMDFe.nProt = "935190000000001";
        m->procMDFe.digVal = "ZGlnZXN0ZGlnZXN0ZGlnZXN0ZGk=";
        m->procMDFe.cStat = 100;
        m->procMDFe.xMotivo = "Autorizado o uso do MDF-e";
        std::string proc = Escreve(*m);
        EXPECT_EQ(proc.rfind("<mdfeProc", 0), 0u);
        EXPECT_NE(proc.find("<dhRecbto>2019-05-10T14:31:00-03:00</dhRecbto>"), std::string::npos);
        EXPECT_NE(proc.find("<verAplic>SIM &amp; CIA</verAplic>"), std::string::npos);
        EXPECT_TRUE(ValidoMDFe(proc, "procMDFe_v3.00.xsd", erros)) << erros << proc;
    }
}

// Expects the key to be the same in the writer, the Id, the model's code and check digit, and the
// text.
TEST(EscritorMDFe, ChaveIdECodigoNumerico) {
    auto m = MDFeExemplo();
    TMDFeW w(*m);
    w.MontaXML();
    std::string chave =
        MontaChaveAcesso(35, "11222333000181", 58, 1, 101, 1, 12345678, m->ide.dhEmi);
    EXPECT_EQ(w.ChaveGerada, chave);
    // The key opens with the state (2 digits), year and month (4) and CNPJ (14), so the model 58
    // stands at position 20.
    EXPECT_EQ(chave.substr(20, 2), "58");
    EXPECT_EQ(m->infMDFe.Id, "MDFe" + chave);
    EXPECT_EQ(m->ide.cMDF, 12345678);
    EXPECT_EQ(m->ide.cDV, chave.back() - '0');
    const std::string& xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(xml.rfind("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">", 0), 0u);
    EXPECT_NE(xml.find("<infMDFe versao=\"3.00\" Id=\"MDFe" + chave + "\">"), std::string::npos);
    EXPECT_NE(xml.find("<cMDF>12345678</cMDF>"), std::string::npos);
    EXPECT_NE(xml.find("<dhEmi>2019-05-10T14:30:00-03:00</dhEmi>"), std::string::npos);
    EXPECT_NE(xml.find("<nro>007</nro>"), std::string::npos);
    EXPECT_NE(xml.find("<vCarga>1500.50</vCarga>"), std::string::npos);
    EXPECT_NE(xml.find("<qCarga>12.3456</qCarga>"), std::string::npos);
    // This writer keeps its default options, so an unsigned manifest gets no signature group.
    EXPECT_EQ(xml.find("<Signature"), std::string::npos);

    // A random code when none is given: the key and the model agree on it.
    m->ide.cMDF = 0;
    // Zero asks for a drawn code, which the writer stores back in the manifest. Its value can't be
    // foreseen, so it is compared with the one inside the key.
    TMDFeW w2(*m);
    w2.MontaXML();
    EXPECT_EQ(m->ide.cMDF, CodigoNumericoDaChave(w2.ChaveGerada));
    EXPECT_TRUE(ValidaChaveAcesso(w2.ChaveGerada));
}

// A bad field makes MontaXML return false and leaves an alert, yet the text is still written
// through to its closing tag.
TEST(EscritorMDFe, AlertasComOTextoAindaEscrito) {
    struct Caso {
        const char* nome;
        std::function<void(TMDFe&)> ajusta;
        const char* alerta;
    };
    const Caso casos[] = {
        {"xNome vazio", [](TMDFe& m) { m.emit.xNome.clear(); },
         "ID:#028/xNome(Razão Social ou Nome) - Nenhum valor informado."},
        {"51 municipios", [](TMDFe& m) {
             // Fifty more on top of the example's own, one past the maximum of 50.
             for (int i = 0; i < 50; ++i) {
                 auto& c = m.ide.infMunCarrega.AdicionaNovo();
                 c.cMunCarrega = 3550308;
                 c.xMunCarrega = "SAO PAULO";
             }
         },
         "ID:#020/infMunCarrega() - Número de ocorrências maior que o máximo permitido - Máximo 50."},
        {"quatro reboques", [](TMDFe& m) {
             for (int i = 0; i < 4; ++i) {
                 auto& r = m.rodo.veicReboque.AdicionaNovo();
                 r.placa = "XYZ1234";
                 r.tara = 1;
                 r.UF = "SP";
             }
         },
         "ID:#15/veicReboque() - Número de ocorrências maior que o máximo permitido - Máximo 3."},
        {"chave de CT-e invalida", [](TMDFe& m) {
             std::string k = ChaveCTeDoMDFe(1);
             // Zero becomes one and any other digit becomes zero, so the check digit is sure to
             // differ while the other 43 digits stay right.
             k.back() = k.back() == '0' ? '1' : '0';
             m.infDoc.infMunDescarga[0].infCTe[0].chCTe = k;
         },
         "ID:#049/chCTe(Chave de acesso do CT-e referenciado) - Conteúdo inválido."},
        {"UF invalida", [](TMDFe& m) { m.ide.UFFim = "XX"; },
         "ID:#019/UFFim(Sigla da UF) - Conteúdo inválido."},
        {"modelo que nao e numero", [](TMDFe& m) { m.ide.mod = "5A"; },
         "ID:#008/mod(Modelo) - Conteúdo inválido."},
        {"QR curto", [](TMDFe& m) { m.infMDFeSupl.qrCodMDFe = "https://a.b?c=1"; },
         "ID:#196/qrCodMDFe(Texto com o QR-Code impresso no DAMDFE) - Tamanho menor que o mínimo "
         "permitido"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto m = MDFeExemplo();
        caso.ajusta(*m);
        TMDFeW w(*m);
        EXPECT_FALSE(w.MontaXML());
        std::string alertas;
        for (const auto& a : w.Gerador.ListaDeAlertas)
            alertas += a + "\n";
        // A search rather than an equality, so a change that raises further alerts does not fail
        // the case.
        EXPECT_NE(alertas.find(caso.alerta), std::string::npos) << alertas;
        EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("</MDFe>"), std::string::npos);
    }
}

// One manifest passes through three stages, 1.00, 3.00 and then issuer type 2, and what a stage
// sets stays for the next.
TEST(EscritorMDFe, Layout100EDocumentosEmPapelPorTexto) {
    auto m = MDFeRodoviarioCompleto();
    m->infMDFe.versao = 1.0;
    // Layout 1.00 takes these from rodo itself and writes them directly under it, without the
    // infANTT group that 3.00 uses.
    m->rodo.RNTRC = "12345678";
    m->rodo.CIOT = "123456789012";
    auto& vale = m->rodo.valePed.disp.AdicionaNovo();
    vale.CNPJForn = "11444777000161";
    // A payer of 11 digits, which 1.00 still writes under CNPJPg.
    vale.CNPJPg = "11144477735";
    vale.nCompra = "9";
    auto& ct = m->infDoc.infMunDescarga[0].infCT.AdicionaNovo();
    ct.nCT = "4455";
    ct.serie = 1;
    ct.subser = 2;
    ct.dEmi = CodificaData(2019, 5, 9);
    ct.vCarga = 99.9;
    std::string xml = Escreve(*m);
    EXPECT_NE(xml.find("<infMDFe versao=\"1.00\""), std::string::npos);
    EXPECT_NE(xml.find("<infModal versaoModal=\"1.00\"><rodo><RNTRC>12345678</RNTRC><CIOT>"
                       "123456789012</CIOT><veicTracao>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<valePed><disp><CNPJForn>11444777000161</CNPJForn><CNPJPg>11144477735"
                       "</CNPJPg><nCompra>9</nCompra></disp></valePed>"),
              std::string::npos);
    // Layout 1.00 writes the time without the zone offset that 3.00 adds.
    EXPECT_NE(xml.find("<dhEmi>2019-05-10T14:30:00</dhEmi>"), std::string::npos);
    EXPECT_NE(xml.find("<infCT><nCT>4455</nCT><serie>1</serie><subser>2</subser><dEmi>2019-05-09"
                       "</dEmi><vCarga>99.90</vCarga></infCT>"),
              std::string::npos);
    for (const char* ausente : {"<infANTT", "<seg>", "<infRespTec", "<lacRodo", "<peri>",
                                "<tpTransp>"})
        EXPECT_EQ(xml.find(ausente), std::string::npos) << ausente;

    // In 3.00 the same payer of 11 digits is a CPFPg inside infANTT.
    m->infMDFe.versao = 3.0;
    xml = Escreve(*m);
    // Purchase 1001 and its value come from the ready example; the entry numbered 9 above served
    // the 1.00 text.
    EXPECT_NE(xml.find("<CPFPg>11144477735</CPFPg><nCompra>1001</nCompra><vValePed>250.75"
                       "</vValePed>"),
              std::string::npos);

    // Issuer type 2: paper invoices, not CT-e.
    m->ide.tpEmit = teTranspCargaPropria;
    auto& nf = m->infDoc.infMunDescarga[0].infNF.AdicionaNovo();
    nf.CNPJ = "11444777000161";
    nf.UF = "SP";
    nf.nNF = 123;
    nf.serie = 1;
    nf.dEmi = CodificaData(2019, 5, 9);
    nf.vNF = 10;
    xml = Escreve(*m);
    // The example's CT-e key, which its count claims, is kept beside the paper invoice.
    EXPECT_NE(xml.find("<infCTe>"), std::string::npos);
    // If infNF were missing, find would return npos, the largest value, and this would still pass;
    // the next check proves the group is there.
    EXPECT_LT(xml.find("<infCTe>"), xml.find("<infNF>"));
    EXPECT_NE(xml.find("<infNF><CNPJ>11444777000161</CNPJ><UF>SP</UF><nNF>123</nNF>"),
              std::string::npos);
}

}  // namespace zx::fiscal::mdfe
