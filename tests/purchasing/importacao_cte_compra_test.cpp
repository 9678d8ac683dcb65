// A carrier's CT-e read into the purchase invoice window, started as the user starts it: model 57
// typed on a freight bill, "Sim" to the import and the file picked. The files are authorised
// cteProc documents written by the CT-e writer, changed where a case needs a broken one.
#include "purchasing/importacao_cte_compra.h"
#include "fiscal/xml/documentos_forjados.h"
#include "common/uglobal.h"
#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/moeda.h"
#include "platform/db/clientdataset.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/ui/abort.h"
#include "purchasing/cte_transportadora_exemplo.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/tela_resposta_teste.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace zx::test {
namespace importacao_cte_teste {

using fiscal::cte::TCTe;
using Aba = Tfrmmov_nota_fiscal_compra::Aba;

// Registration number of the carrier in CAD_PESSOA. SetUp gives this person the data of the
// example bill, and the tests expect it back as text, "21", in FORNECEDOR and as the supplier
// folder of the stored copy.
constexpr int kTransportadoraCte = 21;
// Tail shared by the messages that give up the import. The tests append it to the expected reason,
// so its line breaks have to match the window's text exactly.
const QString kAbortada = QStringLiteral("\r\n\nA Importação será Abortada.");
// With kDialogo these are the first two entries every scripted import has to produce: the question
// answered "Sim", then the file dialog with its filter. importa checks both and strips them, so
// the tests compare just what comes after.
const QString kPergunta =
    QStringLiteral("Confirmação: Desejas Importar o Arquivo XML da Transportadora ?");
const QString kDialogo = QStringLiteral("Arquivo: XML files (*.xml)|*.xml");

// The example CT-e as the authority hands it back: signed with the tests' certificate, inside
// cteProc.
std::string cte_autorizado(const std::function<void(TCTe&)>& muda, int chaves_nfe = 1) {
    return cte_transportadora_autorizado(
               [&](TCTe& c) {
                   c.ide.dhEmi = fiscal::CodificaDataHora(2019, 3, 15, 10, 20, 30);
                   c.vPrest.vTPrest = fiscal::Currency(1234.5);
                   c.emit.enderEmit.fone = "1133334444";
                   if (muda) {
                       muda(c);
                   }
               },
               chaves_nfe,
               [](TCTe& c) {
                   c.procCTe.nProt = "135190000012345";
                   c.procCTe.cStat = 100;
                   c.procCTe.xMotivo = "Autorizado o uso do CT-e";
                   c.procCTe.dhRecbto = fiscal::CodificaDataHora(2019, 3, 15, 10, 21, 0);
               })
        .xml;
}

// Key of the bill cte_autorizado builds, worked out from a second copy of the same example. The
// emission has to equal the one set there, because a CT-e key carries the year and month of
// emission. A case that changes a field that is part of the key can't be compared with this one.
QString chave_cte() {
    std::unique_ptr<TCTe> c = fiscal::cte::CTeExemplo(1);
    c->ide.dhEmi = fiscal::CodificaDataHora(2019, 3, 15, 10, 20, 30);
    fiscal::cte::TCTeW w(*c);
    // The XML is thrown away here; it is built for the key, which is read from the writer
    // afterwards.
    w.MontaXML();
    return QString::fromStdString(w.Chave);
}

// The form in which IDENTIFICACAO_ARQUIVO_XML and the stored file name hold a key: 44 digits cut
// into 11 groups of 4 with 10 spaces between them, 54 characters in all. The length is not
// checked; a shorter text gives empty groups at the end, and their spaces remain.
QString em_grupos(const QString& chave) {
    QStringList g;
    for (int i = 0; i < 44; i += 4) {
        g << chave.mid(i, 4);
    }
    return g.join(QLatin1Char(' '));
}

// The bills the tests import are signed as a carrier's are: the certificate's signature over
// infCte holds in the cteProc, and a changed value breaks it.
TEST(CTeTransportadoraExemplo, TheTestBillCarriesASignatureThatVerifies) {
    const std::string xml = cte_autorizado({});
    ASSERT_NE(xml.find("<cteProc"), std::string::npos);
    ASSERT_NE(xml.find("<nProt>135190000012345</nProt>"), std::string::npos);
    std::string saida;
    // The verifier's output goes to saida, shown if the check fails. The id names infCte because
    // the signature refers to that element and not to the whole cteProc.
    EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml, "infCte", saida)) << saida;
    std::string alterado = xml;
    const std::string valor = "<vTPrest>1234.50</vTPrest>";
    const size_t p = alterado.find(valor);
    ASSERT_NE(p, std::string::npos);
    // One cent more, with the same length and layout, so the changed value is the sole reason for
    // the second check to fail.
    alterado.replace(p, valor.size(), "<vTPrest>1234.51</vTPrest>");
    EXPECT_FALSE(crypto::teste::Xmlsec1Verifica(alterado, "infCte", saida));
}

// Fixture of the import tests: a purchase window driven through its controls, with a temporary
// folder standing in for the server's. The registrations made in SetUp agree with the example
// bill, so an unchanged bill imports without a word, and whatever a test sees in the message list
// comes from what that test changed.
class ImportacaoCteTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // The return inside a failed or skipped base SetUp leaves just that function, so it has to
        // be asked about here; otherwise the statements below would run without the database the
        // base prepares.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_TRUE(pasta_.isValid());
        // diretorio_servidor is a global that the import reads to decide where copies go. It is
        // pointed at a folder inside pasta_, and the old value is held for TearDown so that later
        // tests don't store their files here.
        servidor_anterior_ = diretorio_servidor;
        diretorio_servidor = pasta_.filePath(QStringLiteral("servidor"));
        QDir().mkpath(diretorio_servidor);
        // What the example bill refers to: its start and end cities, and the tax codes 000 and 090
        // that the ICMS cases expect. UPDATE OR INSERT lets the rows exist beforehand. The nature
        // must already be there, as it is just updated: '2' makes it credit PIS and '1' keeps it
        // from crediting COFINS, hence a PIS value and a zero COFINS in the header.
        for (const char* s : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO "
                 "PAULO', 'SP')",
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (4106902, "
                 "'CURITIBA', 'PR')",
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', "
                 "'TRIBUTADA INTEGRALMENTE')",
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('090', "
                 "'OUTRAS')",
                 "UPDATE CAD_NATUREZA_OPERACAO SET GERA_CREDITO_DEBITO_PIS = '2', "
                 "GERA_CREDITO_DEBITO_COFINS = '1' "
                 "WHERE CADASTRO = '1.102.01'",
             }) {
            executa(s);
        }
        // The carrier of the example, registered as the file has it.
        transportadoraComoArquivo(kTransportadoraCte);
        // The rates are percentages applied to the bill's total. '2' in
        // APAGA_XML_IMPORT_NOTA_COMPRA has the source removed after a clean import, '1' keeps it.
        // The nature given here is the one the imported header receives.
        empresa(
            "ESTADO = 'SP', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, "
            "APAGA_XML_IMPORT_NOTA_COMPRA = '2', "
            "CFOP_COMPRA_INTERNA = '1.102.01'");
        // Reads the messages gathered during the preparation and drops them, so a test starts from
        // an empty list.
        mensagens();
    }
    void TearDown() override {
        // The window and its driver are destroyed while the temporary folder is still the server
        // folder and before the base fixture is taken down.
        j.reset();
        d.reset();
        diretorio_servidor = servidor_anterior_;
        NotaCompraTest::TearDown();
    }

    // Writes the file's carrier over an existing person, in the masks of the registration: the
    // bill's 1133334444 becomes (11)3333-4444. The import compares field by field, so one value
    // out of step here brings up the question about different data in every test that expects
    // silence. The person must exist, since an UPDATE without a match changes nothing.
    void transportadoraComoArquivo(int codigo) {
        executa(
            "UPDATE CAD_PESSOA SET CNPJ_CPF = '11.222.333/0001-81', NOME = 'TRANSPORTADORA "
            "ZENTORIX LTDA', "
            "FANTASIA = 'ZENTORIX', IE_RG = '123456789012', ENDERECO = 'AVENIDA PAULISTA', "
            "NUMERO_ENDERECO = '1500', "
            "BAIRRO = 'BELA VISTA', CEP = '01.310-100', FONE_01 = '(11)3333-4444', CIDADE = "
            "3550308 "
            "WHERE CADASTRO = " +
            std::to_string(codigo));
    }

    // Writes the bill into the temporary folder and returns its path. With the default name a new
    // call replaces the previous file, which suits the loops: a clean import has removed it, a
    // refused one has left it there.
    QString grava(const std::string& xml, const QString& nome = QStringLiteral("cte.xml")) {
        const QString caminho = pasta_.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QByteArray::fromStdString(xml));
        return caminho;
    }
    // The document with the first match of `de` replaced, signed again as the carrier's
    // software signs what it wrote (a change after the signature is refused for that alone).
    static std::string troca(std::string xml, const char* de, const char* por) {
        return assina_cte_transportadora(altera(std::move(xml), de, por));
    }
    // The same change left unsigned: the bill altered after its carrier signed it.
    static std::string altera(std::string xml, const char* de, const char* por) {
        QString s = QString::fromStdString(xml);
        const QRegularExpression r(QString::fromLatin1(de),
                                   QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = r.match(s);
        EXPECT_TRUE(m.hasMatch()) << de;
        s.replace(m.capturedStart(), m.capturedLength(), QString::fromLatin1(por));
        return s.toStdString();
    }

    // A new freight bill on which the user picks model 57 in its lookup, answers "Sim" and picks
    // the file.
    QStringList importa(const QString& arquivo, std::vector<bool> respostas = {}) {
        // The window is opened by the first call and reused by the next ones. A test that imports
        // again either clears it with btnlimparClick, relies on a refusal having cleared it, or
        // resets j to get a new one.
        if (!j) {
            j = abre();
            d = std::make_unique<Driver>(j.get());
        }
        frete();
        // Drops what opening the window and choosing the kind may have said; the list read below
        // must begin with the import's question.
        mensagens();
        // The first answer is the "Sim" to kPergunta. The answers and the file are queued before
        // the click, because the whole import runs inside it.
        messages().answers.push_back(true);
        for (bool r : respostas) {
            messages().answers.push_back(r);
        }
        messages().files.push_back(arquivo);
        {
            // Takes the place of the model lookup while this block lasts and answers 57, the model
            // of a CT-e. Choosing it is what starts the import; the count shows that the lookup
            // was opened once.
            TelaSubstituta consulta(QStringLiteral("frmcons_modelo_documento_fiscal"), 0,
                                    QStringLiteral("57"));
            d->clica(QStringLiteral("sbmodelo_documento_fiscal"));
            EXPECT_EQ(consulta.aberturas, 1);
        }
        QStringList m = mensagens();
        // The question and the dialog come first, always.
        EXPECT_GE(m.size(), 2);
        if (m.size() >= 2) {
            EXPECT_EQ(m.mid(0, 2), (QStringList{kPergunta, kDialogo}));
        }
        return m.mid(2);
    }

    // The user picks the freight bill kind.
    void frete() {
        auto* c = d->controle<QComboBox>(QStringLiteral("rgtipo_nota_fiscal"));
        c->setCurrentIndex(c->findText(QStringLiteral("Conhecimento de Frete")));
        Q_EMIT c->activated(c->currentIndex());
    }
    db::ClientDataSet& nota() { return j->nota().cdsnota_fiscal_compra; }
    // The field as text. An empty field compares equal to QString(), which is how the tests check
    // that nothing was filled in.
    QString campo(const char* c) { return nota().fieldByName(c).asString(); }
    double valor(const char* c) { return nota().fieldByName(c).asFloat(); }
    // Where the copy of the example bill is stored: company, year and month of the bill, carrier,
    // and the key in groups as the file name. It holds for bills with the key of chave_cte; the
    // 4.00 bills have a key and a month of their own and build their path in the test.
    QString copia(const QString& fornecedor = QStringLiteral("21")) {
        return diretorio_servidor + QStringLiteral("/Arquivo_XML_Compra/Empresa_001/201903/") +
               fornecedor + QLatin1Char('/') + em_grupos(chave_cte()) + QStringLiteral(".xml");
    }

    // Holds the source files and the server folder, and takes both with it when the fixture is
    // destroyed.
    QTemporaryDir pasta_;
    QString servidor_anterior_;
    std::unique_ptr<Tfrmmov_nota_fiscal_compra> j;
    // Works on the window in j through a plain pointer. importa looks at j alone to decide whether
    // to open a window, so the two have to be reset or created together.
    std::unique_ptr<Driver> d;
};

// The plain case the others vary: a bill that agrees with the registrations fills the header from
// its own values, from the carrier found by CNPJ and from the company's settings.
TEST_F(ImportacaoCteTest, TheBillFillsTheFreightHeaderAndIsStoredInThePurchaseFolder) {
    const QString arquivo = grava(cte_autorizado({}));
    // An empty list also proves that the registered carrier matched the file; a difference would
    // have brought up a question.
    EXPECT_EQ(importa(arquivo), QStringList());
    const QString chave = chave_cte();
    EXPECT_EQ(campo("TIPO_NOTA_FISCAL"), QStringLiteral("Conhecimento de Frete"));
    EXPECT_EQ(campo("MODELO_DOCUMENTO_FISCAL"), QStringLiteral("57"));
    EXPECT_EQ(campo("DESCRICAO_MODELO_DOCUMENTO"),
              QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRONICO - CT-E"));
    EXPECT_EQ(campo("IDENTIFICACAO_ARQUIVO_XML"), em_grupos(chave));
    EXPECT_EQ(campo("CHAVE_ACESSO"), chave);
    EXPECT_EQ(campo("CNPJ_CPF_FORNECEDOR"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(campo("FORNECEDOR"), QStringLiteral("21"));
    EXPECT_EQ(campo("NOME_FORNECEDOR"), QStringLiteral("TRANSPORTADORA ZENTORIX LTDA"));
    EXPECT_EQ(campo("CIDADE_FORNECEDOR"), QStringLiteral("SAO PAULO - SP"));
    EXPECT_EQ(campo("ESTADO_FORNECEDOR"), QStringLiteral("SP"));
    EXPECT_EQ(campo("NUMERO_NOTA_FISCAL"), QStringLiteral("1001"));
    EXPECT_EQ(campo("SERIE_NOTA_FISCAL"), QStringLiteral("1"));
    EXPECT_EQ(nota().fieldByName("EMISSAO").asDate(), QDate(2019, 3, 15));
    EXPECT_EQ(campo("NATUREZA_OPERACAO"), QStringLiteral("1.102.01"));
    EXPECT_EQ(campo("CIDADE_INICIO_CTE"), QStringLiteral("3550308"));
    EXPECT_EQ(campo("NOME_CIDADE_INICIO_CTE"), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(campo("ESTADO_INICIO_CTE"), QStringLiteral("SP"));
    EXPECT_EQ(campo("CIDADE_FIM_CTE"), QStringLiteral("4106902"));
    EXPECT_EQ(campo("NOME_CIDADE_FIM_CTE"), QStringLiteral("CURITIBA"));
    EXPECT_EQ(campo("ESTADO_FIM_CTE"), QStringLiteral("PR"));
    // 1234.5 of the file; PIS at 1,65 because the nature credits it, COFINS not.
    EXPECT_DOUBLE_EQ(valor("TOTAL_NOTA"), 1234.5);
    EXPECT_DOUBLE_EQ(valor("BASE_PIS"), 1234.5);
    // 1.65% of 1234.5 is 20.36925, rounded to cents.
    EXPECT_DOUBLE_EQ(valor("VALOR_PIS"), 20.37);
    EXPECT_DOUBLE_EQ(valor("BASE_COFINS"), 0);
    EXPECT_DOUBLE_EQ(valor("VALOR_COFINS"), 0);
    EXPECT_DOUBLE_EQ(valor("ALIQUOTA_ICMS"), 12);
    // The ICMS comes from the bill's own tax group and not from the total: 12% of 1500 is 180,
    // although the total is 1234.5.
    EXPECT_DOUBLE_EQ(valor("BASE_ICMS"), 1500);
    EXPECT_DOUBLE_EQ(valor("VALOR_ICMS"), 180);
    EXPECT_EQ(campo("TRIBUTO_ICMS"), QStringLiteral("000"));
    EXPECT_EQ(campo("DESCRICAO_TRIBUTO_ICMS"), QStringLiteral("TRIBUTADA INTEGRALMENTE"));
    EXPECT_TRUE(campo("ARQUIVO_XML").contains(QStringLiteral("<nProt>135190000012345</nProt>")));
    // The bill carries one NF-e key, but no stored invoice has it, so no linked row is made.
    EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 0);
    // The form shows the carrier's cities; nothing is in the database yet.
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_cidade_destino")), QStringLiteral("CURITIBA"));
    EXPECT_TRUE(j->emEdicao());
    // The import fills the entry in memory and leaves it in edit mode; writing it to the database
    // is left to the user's save.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("0")});
    // Kept under the period of the key and the carrier; the clean source is gone.
    EXPECT_TRUE(QFileInfo(copia()).isFile()) << copia().toStdString();
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

// A city code the company has no city for would fail the save: the field is left empty for the
// lookup, the code named in the problems list, the rest imported and the source kept.
TEST_F(ImportacaoCteTest, AnUnregisteredCityCodeIsLeftEmptyAndNamed) {
    // One more than the code registered for CURITIBA, so the start city is found and the end city
    // is not.
    const QString arquivo = grava(cte_autorizado([](TCTe& c) { c.ide.cMunFim = 4106903; }));
    EXPECT_EQ(importa(arquivo),
              QStringList{QStringLiteral("Atenção: O Sistema Encontrou Problemas ao Importar os Dados do:\r\r"
                                         "- código do município do final da prestação do serviço não cadastrado no "
                                         "sistema: 4106903.\r\n")});
    EXPECT_EQ(campo("CIDADE_FIM_CTE"), QString());
    EXPECT_EQ(campo("CIDADE_INICIO_CTE"), QStringLiteral("3550308"));
    EXPECT_EQ(campo("NUMERO_NOTA_FISCAL"), QStringLiteral("1001"));
    // SetUp told the company to remove the source, but an import with a problem doesn't count as
    // clean, so the user can still go back to the file.
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

// Two separate reasons to keep the source. The first import is clean and the company's setting
// keeps it; for the second the setting asks for removal, so it is the missing street that saves
// the file.
TEST_F(ImportacaoCteTest, SourceStaysWhenTheCompanyKeepsItOrAValueWasMissing) {
    empresa("APAGA_XML_IMPORT_NOTA_COMPRA = '1'");
    const QString arquivo = grava(cte_autorizado({}));
    EXPECT_EQ(importa(arquivo), QStringList());
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    j->btnlimparClick();

    empresa("APAGA_XML_IMPORT_NOTA_COMPRA = '2'");
    // No street and no trade name: only the street is a problem, said at the end; the data stay.
    const QString sem_rua =
        grava(troca(troca(cte_autorizado({}), "<xLgr>AVENIDA PAULISTA</xLgr>", ""),
                    "<xFant>ZENTORIX</xFant>", ""),
              QStringLiteral("sem_rua.xml"));
    // The registration differs from the file now: street and trade name; left as it is.
    const QStringList m = importa(sem_rua, {false});
    // First the question listing the differences, answered "Não", then the list of problems. The
    // trade name appears in the first and not in the second: a bill without it differs from the
    // registration but is not incomplete.
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].contains(
        QStringLiteral("- Fantasia da Transportadora;\r\n- Endereço da Transportadora;\r\n")));
    EXPECT_EQ(m[1],
              QStringLiteral("Atenção: O Sistema Encontrou Problemas ao Importar os Dados do:\r\r"
                             "- Endereço da Transportadora no Arquivo XML.\r\n"));
    EXPECT_TRUE(QFileInfo::exists(sem_rua));
    EXPECT_EQ(campo("NUMERO_NOTA_FISCAL"), QStringLiteral("1001"));
    EXPECT_TRUE(QFileInfo(copia()).isFile());
}

struct CasoCte40 {
    const char* nome;
    fiscal::cte::TipoCTe40 tipo;
};

// The layout carriers issue today: a road and a multimodal bill of 4.00 fill the freight header
// with their values, as a 3.00 one does.
TEST_F(ImportacaoCteTest, ACarriersLayout400BillImportsWithItsValues) {
    const CasoCte40 casos[] = {{"rodoviario", fiscal::cte::TipoCTe40::Rodoviario},
                               {"multimodal", fiscal::cte::TipoCTe40::Multimodal}};
    for (const CasoCte40& c : casos) {
        SCOPED_TRACE(c.nome);
        const CTeTransportadora cte = cte40_transportadora_autorizado(c.tipo);
        const QString arquivo = grava(cte.xml);
        EXPECT_EQ(importa(arquivo), QStringList());
        const QString chave = QString::fromStdString(cte.chave);
        EXPECT_EQ(campo("TIPO_NOTA_FISCAL"), QStringLiteral("Conhecimento de Frete"));
        EXPECT_EQ(campo("MODELO_DOCUMENTO_FISCAL"), QStringLiteral("57"));
        EXPECT_EQ(campo("IDENTIFICACAO_ARQUIVO_XML"), em_grupos(chave));
        EXPECT_EQ(campo("CHAVE_ACESSO"), chave);
        EXPECT_EQ(campo("FORNECEDOR"), QStringLiteral("21"));
        EXPECT_EQ(campo("NUMERO_NOTA_FISCAL"), QStringLiteral("4001"));
        EXPECT_EQ(campo("SERIE_NOTA_FISCAL"), QStringLiteral("1"));
        EXPECT_EQ(nota().fieldByName("EMISSAO").asDate(), QDate(2024, 5, 20));
        EXPECT_EQ(campo("CIDADE_INICIO_CTE"), QStringLiteral("3550308"));
        EXPECT_EQ(campo("NOME_CIDADE_FIM_CTE"), QStringLiteral("CURITIBA"));
        EXPECT_EQ(campo("ESTADO_FIM_CTE"), QStringLiteral("PR"));
        EXPECT_DOUBLE_EQ(valor("TOTAL_NOTA"), 1234.5);
        EXPECT_DOUBLE_EQ(valor("VALOR_PIS"), 20.37);
        EXPECT_DOUBLE_EQ(valor("ALIQUOTA_ICMS"), 12);
        // Here the base is the total itself: 12% of 1234.5 is 148.14. The 3.00 example has a base
        // of 1500, which keeps the two fields apart.
        EXPECT_DOUBLE_EQ(valor("BASE_ICMS"), 1234.5);
        EXPECT_DOUBLE_EQ(valor("VALOR_ICMS"), 148.14);
        EXPECT_EQ(campo("TRIBUTO_ICMS"), QStringLiteral("000"));
        EXPECT_TRUE(campo("ARQUIVO_XML").contains(QStringLiteral("<nProt>135240004001001</nProt>")));
        // The month folder follows this bill's emission, so it isn't the one copia() uses.
        const QString guardada = diretorio_servidor + QStringLiteral("/Arquivo_XML_Compra/Empresa_001/202405/21/") +
                                 em_grupos(chave) + QStringLiteral(".xml");
        EXPECT_TRUE(QFileInfo(guardada).isFile()) << guardada.toStdString();
        // Empties the window for the next layout.
        j->btnlimparClick();
    }
}

// One way of spoiling a signed bill and the reason the user should read between the brackets of
// the refusal.
struct CasoAssinatura {
    const char* nome;
    std::function<std::string(const std::string&)> monta;  // from the bill as its carrier signed it
    const char* motivo;                                     // empty: any reason
};

// A bill whose signature does not hold is no carrier's bill: refused naming the file and why,
// nothing of it kept, no registration offered; the file stays where it was.
TEST_F(ImportacaoCteTest, ABillWhoseSignatureFailsIsRefusedNamingTheFileAndWhy) {
    // A raised value breaks the digest of the signed content. In the second case eight characters
    // are exchanged for eight others, so the value keeps its length and is wrong just in content.
    // The last one is signed again with another certificate: what is refused there is whose
    // certificate it is and not the calculation.
    const CasoAssinatura casos[] = {
        {"valor alterado",
         [](const std::string& x) { return altera(x, "<vTPrest>1234.50</vTPrest>", "<vTPrest>9234.50</vTPrest>"); },
         "documento alterado"},
        {"assinatura alterada",
         [](const std::string& x) { return altera(x, "<SignatureValue>[A-Za-z0-9+/]{8}", "<SignatureValue>AAAAAAAA"); },
         ""},
        {"sem assinatura", [](const std::string& x) { return altera(x, "<Signature.*</Signature>", ""); },
         "sem assinatura"},
        {"certificado de outro CNPJ", [](const std::string& x) { return assina_cte_transportadora(x, "outra.pfx"); },
         "certificado de outro emitente"},
    };
    for (const bool quatro : {true, false}) {
        const std::string bom =
            quatro ? cte40_transportadora_autorizado(fiscal::cte::TipoCTe40::Rodoviario).xml : cte_autorizado({});
        for (const CasoAssinatura& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (quatro ? " 4.00" : " 3.00"));
            const QString arquivo = grava(c.monta(bom));
            const QStringList m = importa(arquivo);
            // The message is the same up to the reason, so its start and end are checked in each
            // case, and the whole text where the reason is known.
            const QString inicio = QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                                   QStringLiteral(" não pode ser Importado: a Assinatura Digital do CT-e não Confere (");
            ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(m[0].startsWith(inicio)) << m[0].toStdString();
            EXPECT_TRUE(m[0].endsWith(QStringLiteral(").") + kAbortada)) << m[0].toStdString();
            if (*c.motivo) {
                EXPECT_EQ(m[0], inicio + QString::fromUtf8(c.motivo) + QStringLiteral(").") + kAbortada);
            }
            // 1 means the window is on a new invoice; a stored one opened in it gives 0. A refusal
            // therefore leaves the user on an empty new entry.
            EXPECT_EQ(j->modo_inclusao(), 1);
            EXPECT_EQ(campo("IDENTIFICACAO_ARQUIVO_XML"), QString());
            EXPECT_EQ(campo("NUMERO_NOTA_FISCAL"), QString());
            EXPECT_EQ(campo("FORNECEDOR"), QString());
            EXPECT_EQ(campo("TOTAL_NOTA"), QString());
            EXPECT_TRUE(QFileInfo::exists(arquivo));
            // Not even the folder is made, so the refusal comes before the step that stores the
            // copy.
            EXPECT_FALSE(QDir(diretorio_servidor + QStringLiteral("/Arquivo_XML_Compra")).exists());
        }
    }
}

// A forger who signs the raised bill again, or points the protocol at another key, gets nothing
// in, in either layout; the genuine bill still imports under its signed key.
TEST_F(ImportacaoCteTest, AReSignedForgeryOrAProtocolOfAnotherKeyIsRefused) {
    for (const bool quatro : {true, false}) {
        // The pair of document and key lets both layouts go through the same checks; for 3.00 the
        // key has to be worked out apart, as cte_autorizado returns the text alone.
        const CTeTransportadora genuino = quatro ? cte40_transportadora_autorizado(fiscal::cte::TipoCTe40::Rodoviario)
                                                 : CTeTransportadora{cte_autorizado({}), chave_cte().toStdString()};
        for (const DocumentoForjado& c :
             documentos_forjados(genuino.xml, "CTe", "infCte", "<vTPrest>1234.50</vTPrest>", "<vTPrest>10500.00</vTPrest>")) {
            SCOPED_TRACE(std::string(c.nome) + (quatro ? " 4.00" : " 3.00"));
            const QString arquivo = grava(c.xml);
            EXPECT_EQ(importa(arquivo),
                      QStringList{QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                                  QStringLiteral(" não pode ser Importado: a Assinatura Digital do CT-e não Confere (") +
                                  QString::fromStdString(c.motivo) + QStringLiteral(").") + kAbortada});
            EXPECT_EQ(campo("IDENTIFICACAO_ARQUIVO_XML"), QString());
            EXPECT_EQ(campo("CHAVE_ACESSO"), QString());
            EXPECT_EQ(campo("TOTAL_NOTA"), QString());
            EXPECT_FALSE(QDir(diretorio_servidor + QStringLiteral("/Arquivo_XML_Compra")).exists());
        }
        // The same window that refused the documents above takes the genuine bill, so a refusal
        // leaves nothing behind that blocks or colours the next import.
        EXPECT_EQ(importa(grava(genuino.xml)), QStringList());
        EXPECT_EQ(campo("CHAVE_ACESSO"), QString::fromStdString(genuino.chave));
        EXPECT_DOUBLE_EQ(valor("TOTAL_NOTA"), 1234.5);
        j->btnlimparClick();
        // The genuine bill has just made this folder. It is removed so that, in the next round,
        // finding no folder still proves that nothing was stored.
        QDir(diretorio_servidor + QStringLiteral("/Arquivo_XML_Compra")).removeRecursively();
    }
}

// What the CT-e reader does not take, beyond the reform's groups, is named the same way.
TEST_F(ImportacaoCteTest, EveryElementTheReaderDoesNotTakeIsNamed) {
    const CTeTransportadora genuino = cte40_transportadora_autorizado(fiscal::cte::TipoCTe40::Rodoviario);
    std::string xml = troca_no_texto(genuino.xml, "</infCte>",
                                     "<infSolicNFF><xSolic>EMITIR NFF</xSolic></infSolicNFF></infCte>");
    xml = assina_cte_transportadora(xml);
    const QString arquivo = grava(xml);
    // The notice doesn't stop the import: the total below is filled in. It gives the file, the
    // element and what the element is.
    EXPECT_EQ(importa(arquivo), QStringList{QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                                            QStringLiteral(" traz grupos que o sistema não guarda e que não foram "
                                                           "importados: <infSolicNFF> (solicitação da NFF).")});
    EXPECT_DOUBLE_EQ(valor("TOTAL_NOTA"), 1234.5);
}

// A 4.00 bill carrying the reform's group: imported, the group named once.
TEST_F(ImportacaoCteTest, TheGroupsTheBillCannotHoldAreNamedOnce) {
    const CTeTransportadora genuino = cte40_transportadora_autorizado(fiscal::cte::TipoCTe40::Rodoviario);
    std::string xml = troca_no_texto(genuino.xml, "</imp>", "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib></IBSCBS></imp>");
    xml = assina_cte_transportadora(xml);
    const QString arquivo = grava(xml);
    EXPECT_EQ(importa(arquivo), QStringList{QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                                            QStringLiteral(" traz grupos que o sistema não guarda e que não foram "
                                                           "importados: <IBSCBS> (IBS e CBS da reforma tributária).")});
    EXPECT_DOUBLE_EQ(valor("TOTAL_NOTA"), 1234.5);
    j->btnlimparClick();
    // A number inside CDATA leaves the signature as it was and reads as the number.
    const std::string cdata =
        troca_no_texto(genuino.xml, "<vTPrest>1234.50</vTPrest>", "<vTPrest><![CDATA[1234.50]]></vTPrest>");
    EXPECT_EQ(importa(grava(cdata)), QStringList());
    EXPECT_DOUBLE_EQ(valor("TOTAL_NOTA"), 1234.5);
}

// One tax group and what the header should show for it. An empty muda leaves the example's own
// group in place.
struct CasoIcms {
    const char* nome;
    std::function<void(TCTe&)> muda;
    double aliquota, base, valor;
    const char* tributo;
};

TEST_F(ImportacaoCteTest, OnlyTheKnownIcmsGroupsAreRead) {
    using namespace fiscal;
    // ICMS00 and ICMSOutraUF give their rate, base and value, the latter with 7% of 1000 being 70.
    // For the simplified and the exempt groups the three amounts stay at zero.
    const CasoIcms casos[] = {
        {"ICMS00", {}, 12, 1500, 180, "000"},
        // Not read: the code stays the nature's.
        {"ICMS45",
         [](TCTe& c) {
             c.imp.ICMS.SituTrib = cstIcms40;
             c.imp.ICMS.ICMS45.CST = cstIcms40;
         },
         0, 0, 0, "020"},
        {"ICMSSN",
         [](TCTe& c) {
             c.imp.ICMS.SituTrib = cstIcmsSN;
             c.imp.ICMS.ICMSSN.indSN = 1;
         },
         0, 0, 0, "020"},
        {"ICMSOutraUF",
         [](TCTe& c) {
             c.imp.ICMS.SituTrib = cstIcmsOutraUF;
             c.imp.ICMS.ICMSOutraUF.CST = cstIcms90;
             c.imp.ICMS.ICMSOutraUF.vBCOutraUF = Currency(1000);
             c.imp.ICMS.ICMSOutraUF.pICMSOutraUF = Currency(7);
             c.imp.ICMS.ICMSOutraUF.vICMSOutraUF = Currency(70);
         },
         7, 1000, 70, "090"},
    };
    // The nature receives a code that no bill in the list carries. Seeing 020 after the import
    // thus proves that the code came from the nature, and 000 or 090 that it came from the file.
    executa("UPDATE CAD_NATUREZA_OPERACAO SET TRIBUTO_ICMS = '020' WHERE CADASTRO = '1.102.01'");
    for (const CasoIcms& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = grava(cte_autorizado(c.muda));
        EXPECT_EQ(importa(arquivo), QStringList());
        EXPECT_DOUBLE_EQ(valor("ALIQUOTA_ICMS"), c.aliquota);
        EXPECT_DOUBLE_EQ(valor("BASE_ICMS"), c.base);
        EXPECT_DOUBLE_EQ(valor("VALOR_ICMS"), c.valor);
        EXPECT_EQ(campo("TRIBUTO_ICMS"), QString::fromLatin1(c.tributo));
        j->btnlimparClick();
    }
}

// Which stored invoices exist before the import and which kind of link is expected. Both names may
// be filled in, to see which one wins.
struct CasoReferencia {
    const char* nome;
    const char* venda;   // the sales invoice's stored file name (blank: none)
    const char* compra;  // the purchase entry's key in groups (blank: none)
    const char* tipo;    // the row's kind (blank: no row)
};

TEST_F(ImportacaoCteTest, TheFirstCarriedNfeLinksTheSalesOrPurchaseInvoiceThatHoldsIt) {
    const QString k1 = QString::fromStdString(fiscal::cte::ChaveNFeExemplo(1));
    const QString k2 = QString::fromStdString(fiscal::cte::ChaveNFeExemplo(2));
    // The two sides keep the same key in different forms: the sales invoice as a file name, the 44
    // digits followed by "-nfe.xml", and the purchase as groups of four. The strings live here
    // because the cases below hold pointers into them.
    const std::string venda1 = (k1 + QStringLiteral("-nfe.xml")).toStdString();
    const std::string venda2 = (k2 + QStringLiteral("-nfe.xml")).toStdString();
    const std::string compra1 = em_grupos(k1).toStdString();
    const std::string compra2 = em_grupos(k2).toStdString();
    // The sales invoice wins when both hold the first key. In the last case both invoices exist,
    // but for the second key, and no link is made: the keys after the first are not tried.
    const CasoReferencia casos[] = {
        {"nenhuma", "", "", ""},
        {"venda da primeira", venda1.c_str(), "", "Venda"},
        {"compra da primeira", "", compra1.c_str(), "Compra"},
        {"venda antes da compra", venda1.c_str(), compra1.c_str(), "Venda"},
        {"so a segunda", venda2.c_str(), compra2.c_str(), ""},
    };
    for (const CasoReferencia& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cases share the database, so an invoice left by the previous one could be linked in its
        // place.
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA");
        if (*c.venda) {
            executa(
                std::string(
                    "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                    "COMUNICADO_ENVIO_NFE_POR_EMAIL, EMISSAO, STATUS, CLIENTE, NOME_CLIENTE, "
                    "TOTAL_NOTA, "
                    "IDENTIFICACAO_ARQUIVO_XML_NFE) VALUES (1, 2, 300, 'NF', '1', '2019-03-10', "
                    "'NFE Autorizada', 22, 'CLIENTE APENAS', 999.5, '") +
                c.venda + "')");
        }
        if (*c.compra) {
            guardaNota(40, 5000, "1", "Lançada", ", EMISSAO, TOTAL_NOTA, IDENTIFICACAO_ARQUIVO_XML",
                       std::string(", '2019-03-09', 88.25, '") + c.compra + "'");
        }
        // Three keys on the bill, so the second is really there to be found and the last case can
        // tell "first key" from "some key".
        const QString arquivo = grava(cte_autorizado({}, 3));
        EXPECT_EQ(importa(arquivo), QStringList());
        db::ClientDataSet& r = j->nota().cdsit_nota_compra_referenciada;
        QWidget* rg = j->campo(QStringLiteral("rgtipo_nota_fiscal_referenciada"));
        if (!*c.tipo) {
            EXPECT_EQ(r.recordCount(), 0);
            // Without a link the page of the referenced invoice stays hidden; with one it appears
            // along with the row.
            EXPECT_FALSE(j->abaVisivel(Aba::Referenciada));
        } else {
            ASSERT_EQ(r.recordCount(), 1);
            EXPECT_TRUE(j->abaVisivel(Aba::Referenciada));
            EXPECT_EQ(campo("TIPO_NOTA_FISCAL_REFERENCIADA"), QString::fromLatin1(c.tipo));
            if (QString::fromLatin1(c.tipo) == QLatin1String("Venda")) {
                EXPECT_EQ(r.fieldByName("SERIE_NOTA_FISCAL").asString(), QStringLiteral("2"));
                EXPECT_EQ(r.fieldByName("NUMERO_NOTA_FISCAL").asString(), QStringLiteral("300"));
                EXPECT_EQ(r.fieldByName("CLIENTE").asString(), QStringLiteral("22"));
                EXPECT_DOUBLE_EQ(r.fieldByName("TOTAL_NOTA").asFloat(), 999.5);
                // After a link to a sales invoice the user may still change the kind; after one to
                // a purchase the choice is locked.
                EXPECT_TRUE(rg->isEnabled());
            } else {
                EXPECT_EQ(r.fieldByName("NUMERO_NOTA_FISCAL_COMPRA").asString(),
                          QStringLiteral("40"));
                // The client columns of the row are shared by both kinds. For a purchase they show
                // its supplier, here person 20.
                EXPECT_EQ(r.fieldByName("CLIENTE").asString(), QStringLiteral("20"));
                EXPECT_EQ(r.fieldByName("NOME_CLIENTE").asString(),
                          QStringLiteral("DISTRIBUIDORA NORTE"));
                EXPECT_DOUBLE_EQ(r.fieldByName("TOTAL_NOTA").asFloat(), 88.25);
                EXPECT_FALSE(rg->isEnabled());
            }
        }
        // A new window for each case, so neither the row nor the visible page can come from the
        // one before. importa opens it because j is empty.
        j.reset();
        d.reset();
    }
}

// `de` is a pattern for altera, `por` the plain text put in its place, and mensagem the reason
// without the opening word and the closing sentence, which the test adds.
struct CasoFalha {
    const char* nome;
    const char* de;   // broken by replacing this ...
    const char* por;  // ... with this
    const char* mensagem;
};

TEST_F(ImportacaoCteTest, EachFailedCheckSaysWhyAndGivesUpTheInvoice) {
    // The list also shows which check answers when several could: without the whole <ide> it is
    // the number, not the series, that is missed, and without <emit> it is the CNPJ. In "chave com
    // letras" four digits give way to four other characters, so the key keeps its 44 and fails by
    // content. The wrong CNPJ differs in its last check digit.
    const CasoFalha casos[] = {
        {"sem protocolo", "<protCTe.*</protCTe>", "",
         "Arquivo XML Inválido. O Sistema não Conseguiu Ler o Nº do Protocolo da Autorização da "
         "CTe."},
        {"sem chave", "<chCTe>[0-9]*</chCTe>", "",
         "Arquivo XML Inválido. O Sistema não Conseguiu Ler a Chave de Acesso da CTe."},
        {"chave com letras", "<chCTe>[0-9]{4}", "<chCTe>../.",
         "Arquivo XML Inválido. O Sistema não Conseguiu Ler a Chave de Acesso da CTe."},
        {"sem CNPJ", "<emit><CNPJ>[0-9]*</CNPJ>", "<emit>",
         "O Sistema não Conseguiu Ler o CNPJ da Transportadora no Arquivo XML."},
        {"sem emitente", "<emit>.*</emit>", "",
         "O Sistema não Conseguiu Ler o CNPJ da Transportadora no Arquivo XML."},
        {"CNPJ errado", "<emit><CNPJ>11222333000181</CNPJ>", "<emit><CNPJ>11222333000182</CNPJ>",
         "CNPJ da Transportadora no Arquivo XML Inválido."},
        {"sem numero", "<nCT>1001</nCT>", "",
         "O Sistema não Conseguiu Ler o Número da Nota Fiscal no Arquivo XML."},
        {"numero com letras", "<nCT>1001</nCT>", "<nCT>10A1</nCT>",
         "O Sistema não Conseguiu Ler o Número da Nota Fiscal no Arquivo XML."},
        {"sem identificacao", "<ide>.*</ide>", "",
         "O Sistema não Conseguiu Ler o Número da Nota Fiscal no Arquivo XML."},
        {"sem serie", "<serie>1</serie>", "<serie> </serie>",
         "O Sistema não Conseguiu Ler a Série da Nota Fiscal no Arquivo XML."},
        {"sem endereco", "<enderEmit>.*</enderEmit>", "",
         "O Sistema Encontrou Problemas ao Ler os Dados da Transportadora no Arquivo XML."},
        {"sem totais", "<vPrest>.*</vPrest>", "",
         "O Sistema Encontrou Problemas ao Ler os Dados dos Totais da CTe no Arquivo XML."},
        {"sem impostos", "<imp>.*</imp>", "",
         "O Sistema Encontrou Problemas ao Ler os Dados do ICMS da CTe no Arquivo XML."},
        {"sem ICMS", "<ICMS>.*</ICMS>", "",
         "O Sistema Encontrou Problemas ao Ler os Dados do ICMS da CTe no Arquivo XML."},
    };
    for (const CasoFalha& c : casos) {
        SCOPED_TRACE(c.nome);
        // Signed again by troca, so the import gets past the signature and reaches the check named
        // in the case.
        const QString arquivo = grava(troca(cte_autorizado({}), c.de, c.por));
        EXPECT_EQ(importa(arquivo), QStringList{QStringLiteral("Atenção: ") +
                                                QString::fromUtf8(c.mensagem) + kAbortada});
        // Cleared: a new, empty invoice; the file stays where it was and nothing was stored.
        EXPECT_EQ(j->modo_inclusao(), 1);
        EXPECT_EQ(campo("IDENTIFICACAO_ARQUIVO_XML"), QString());
        EXPECT_EQ(campo("NUMERO_NOTA_FISCAL"), QString());
        EXPECT_EQ(campo("FORNECEDOR"), QString());
        EXPECT_TRUE(QFileInfo::exists(arquivo));
        EXPECT_FALSE(QDir(diretorio_servidor + QStringLiteral("/Arquivo_XML_Compra")).exists());
    }
}

TEST_F(ImportacaoCteTest, ACopyThatCannotBeStoredStopsTheImport) {
    // A folder where the copy should go: the file cannot be written over it.
    QDir().mkpath(copia());
    const QString arquivo = grava(cte_autorizado({}));
    // The message names the folder that should have received the copy and not the file.
    const QString pasta = QFileInfo(copia()).path();
    EXPECT_EQ(importa(arquivo),
              QStringList{QStringLiteral("Atenção: O Sistema não Conseguiu Salvar o Arquivo XML da "
                                         "Transportadora no Diretório \r\n\n") +
                          pasta + kAbortada});
    // The copy is a condition of the import and not an extra: when it fails the header is cleared
    // and the source left where it was.
    EXPECT_EQ(campo("IDENTIFICACAO_ARQUIVO_XML"), QString());
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

// Differs from the failed checks: the error arises before there is a document to check, so the
// message lacks the closing sentence about giving up, and the kind and model chosen by the user
// stay on the screen.
TEST_F(ImportacaoCteTest, AFileThatIsNoXmlShowsTheParsersErrorAndKeepsWhatWasTyped) {
    const QString arquivo = grava("isto nao e xml");
    const QStringList m = importa(arquivo);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: "))) << m[0].toStdString();
    EXPECT_FALSE(m[0].contains(QStringLiteral("Importação será Abortada")));
    EXPECT_EQ(campo("TIPO_NOTA_FISCAL"), QStringLiteral("Conhecimento de Frete"));
    EXPECT_EQ(campo("MODELO_DOCUMENTO_FISCAL"), QStringLiteral("57"));
}

// A file past the documents' size limit is refused unread, naming itself and its size.
TEST_F(ImportacaoCteTest, AFileTooLargeIsRefusedBeforeItIsRead) {
    const QString arquivo = grava(cte_autorizado({}));
    // The genuine bill is still at the start of the file, enlarged to 17 MB against a limit of 16.
    // The message must be about the size and not about the XML.
    ASSERT_TRUE(QFile::resize(arquivo, 17 * 1024 * 1024));  // sparse: nothing written
    const QStringList m = importa(arquivo);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: Erro ao ler o arquivo xml ") + arquivo + QStringLiteral(": ")))
        << m[0].toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("16 MB"))) << m[0].toStdString();
    EXPECT_EQ(campo("IDENTIFICACAO_ARQUIVO_XML"), QString());
}

// A stored entry with the carrier, number, series and model of the bill is made beforehand. The
// import recognises it and the window goes from a new invoice to entry 50; the source stays, as
// nothing was imported from it.
TEST_F(ImportacaoCteTest, TheSameBillAgainOpensTheEntryAlreadyMade) {
    guardaNota(50, 1001, "1");
    executa(
        "UPDATE MOV_NOTA_FISCAL_COMPRA SET FORNECEDOR = 21, MODELO_DOCUMENTO_FISCAL = '57', "
        "TIPO_NOTA_FISCAL = 'Conhecimento de Frete' WHERE NUMERO = 50");
    const QString arquivo = grava(cte_autorizado({}));
    const QStringList m = importa(arquivo);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("1001"))) << m[0].toStdString();
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(campo("NUMERO"), QStringLiteral("50"));
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

TEST_F(ImportacaoCteTest, AStoredInvoiceIsNotOverwritten) {
    guardaNota(50, 77, "1");
    // Opened on the stored entry, so importa is not used: it would choose the freight kind first.
    // The import function is called directly, which is also why the question and the dialog are
    // absent from the messages.
    j = abre(50);
    d = std::make_unique<Driver>(j.get());
    mensagens();
    const QString arquivo = grava(cte_autorizado({}));
    EXPECT_FALSE(importa_xml_cte(*j, arquivo));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: O Sistema Identificou que a Nota Fiscal já se Encontra Lançada no "
            "Sistema.\r\n\n"
            "Impossível Importar o Arquivo XML da Transportadora. A Importação será Abortada.")});
    // The number and kind of the stored invoice show that the refusal came before a field was
    // touched.
    EXPECT_EQ(campo("NUMERO_NOTA_FISCAL"), QStringLiteral("77"));
    EXPECT_EQ(campo("TIPO_NOTA_FISCAL"), QStringLiteral("Compra"));
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

// The steps follow on from one another in one database and one window: each leaves person 21 or 22
// in the state the next one starts from, so they can't be reordered or taken out singly.
TEST_F(ImportacaoCteTest, ACarrierMissingOrUnlikeTheFileIsOfferedTheRegistration) {
    const QString nome = QStringLiteral("TRANSPORTADORA ZENTORIX LTDA");
    const QString falta_tipo =
        QStringLiteral("- Falta Informar o Tipo de Pessoa (  ) Transportadora;\r\n");
    const QString diferentes =
        QStringLiteral(
            "Confirmação: O Sistema Detectou que os Dados do Cadastro da Transportadora ") +
        nome + QStringLiteral("\rEstão Diferentes no Arquivo XMl, conforme Abaixo:\r\n\n");
    const QString sem_cadastro =
        QStringLiteral("Atenção: O Sistema Detectou que a Transportadora ") + nome +
        QStringLiteral("\r\n\nNão foi Cadastrado no Sistema. A Importação será Abortada.");
    const QString arquivo_xml = QString::fromStdString(cte_autorizado({}));

    // A person who is only a customer: the carrier line heads the differences; "Não" stops.
    executa("UPDATE CAD_PESSOA SET CNPJ_CPF = NULL WHERE CADASTRO = 21");
    executa(
        "UPDATE CAD_PESSOA SET TIPO_FORNECEDOR = '1', TIPO_TRANSPORTADORA = '1' WHERE CADASTRO = "
        "22");
    transportadoraComoArquivo(kSoCliente);
    QString arquivo = grava(arquivo_xml.toStdString());
    // "Não" stops the import here because the person is neither supplier nor carrier, so there is
    // nobody to put on the invoice. Further down the same answer lets a supplier through.
    EXPECT_EQ(importa(arquivo, {false}),
              (QStringList{diferentes + falta_tipo +
                               QStringLiteral("\rDesejas Alterar os Dados do Cadastro da "
                                              "Transportadora, conforme o Arquivo XML ?"),
                           sem_cadastro}));
    EXPECT_EQ(campo("FORNECEDOR"), QString());

    // "Sim": the registration opens on that person to make it a carrier, and the import goes on.
    int selecionado = -1;
    bool altera = false;
    {
        // Stands in for the registration window and runs this function when it is opened. The
        // globals are read in here, because that is when they tell the registration what to do;
        // altera_transportadora is already back to false once the import returns. The UPDATE does
        // what the user would save, and the import goes on with it.
        TelaQueResponde cadastro(QStringLiteral("frmcad_pessoa"), [&] {
            selecionado = fornecedor_selecionado;
            altera = altera_transportadora && !cadastra_transportadora;
            executa("UPDATE CAD_PESSOA SET TIPO_TRANSPORTADORA = '2' WHERE CADASTRO = 22");
        });
        arquivo = grava(arquivo_xml.toStdString());
        // One message is left, the question itself: once the person is a carrier there is nothing
        // more to complain about.
        EXPECT_EQ(importa(arquivo, {true}).size(), 1);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    EXPECT_EQ(selecionado, kSoCliente);
    EXPECT_TRUE(altera);
    EXPECT_FALSE(altera_transportadora);
    // The data of the file handed to the registration through globals, already in its masks; the
    // city goes as a number.
    EXPECT_EQ(cnpj_cpf_pessoa_importacao, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(fone_pessoa_importacao, QStringLiteral("(11)3333-4444"));
    EXPECT_EQ(cep_pessoa_importacao, QStringLiteral("01.310-100"));
    EXPECT_EQ(cidade_pessoa_importacao, 3550308);
    EXPECT_EQ(campo("FORNECEDOR"), QStringLiteral("22"));
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    j->btnlimparClick();

    // A supplier who is not marked carrier but matches the file: only that line; "Não" imports it.
    executa(
        "UPDATE CAD_PESSOA SET TIPO_TRANSPORTADORA = '1', TIPO_FORNECEDOR = '2' WHERE CADASTRO = "
        "22");
    arquivo = grava(arquivo_xml.toStdString());
    EXPECT_EQ(importa(arquivo, {false}),
              QStringList{diferentes + falta_tipo +
                          QStringLiteral("\rDesejas Alterar os Dados do Cadastro da "
                                         "Transportadora, conforme o Arquivo XML ?")});
    EXPECT_EQ(campo("FORNECEDOR"), QStringLiteral("22"));
    j->btnlimparClick();

    // A mobile phone in the registration: the file's eleventh digit is not carried, so it differs.
    executa(
        "UPDATE CAD_PESSOA SET FONE_01 = '(11)93333-4444', TIPO_TRANSPORTADORA = '2' WHERE "
        "CADASTRO = 22");
    // The file's eleven digits are cut to ten before the mask: 11933334444 becomes (11)9333-3444.
    // The registration has (11)93333-4444, so the phone is reported as different although both
    // stand for the same number.
    arquivo = grava(
        troca(arquivo_xml.toStdString(), "<fone>1133334444</fone>", "<fone>11933334444</fone>"));
    EXPECT_EQ(importa(arquivo, {false}),
              QStringList{diferentes + QStringLiteral("- Fone da Transportadora;\r\n") +
                          QStringLiteral("\rDesejas Alterar os Dados do Cadastro da "
                                         "Transportadora, conforme o Arquivo XML ?")});
    EXPECT_EQ(fone_pessoa_importacao, QStringLiteral("(11)9333-3444"));
    j->btnlimparClick();

    // Nobody with that CNPJ: the automatic registration is offered as a new carrier.
    executa("UPDATE CAD_PESSOA SET CNPJ_CPF = NULL WHERE CADASTRO = 22");
    bool novo = false;
    {
        TelaQueResponde cadastro(QStringLiteral("frmcad_pessoa"), [&] {
            novo = cadastra_transportadora && fornecedor_selecionado == 0 && !altera_transportadora;
            // Gives carrier 21 the file's data, as if the registration had been saved. The import
            // must search by CNPJ again after the window closes to come back with 21.
            transportadoraComoArquivo(kTransportadoraCte);
        });
        arquivo = grava(arquivo_xml.toStdString());
        EXPECT_EQ(
            importa(arquivo, {true}),
            QStringList{QStringLiteral("Confirmação: O Sistema Detectou que a Transportadora ") +
                        nome +
                        QStringLiteral(
                            "\r\rNão se Encontra Cadastrado no Sistema. Desejas Efetuar o Cadastro "
                            "Automático da Transportadora, conforme no Arquivo XML ?")});
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    EXPECT_TRUE(novo);
    EXPECT_EQ(campo("FORNECEDOR"), QStringLiteral("21"));
}

struct CasoChave {
    const char* nome;
    const char* infdoc;
    const char* chave;
};

// The reader is called on bare XML with neither window nor database. The path down to infDoc is
// fixed and the cases vary what is inside it. With 48 digits the first 44 are taken; blanks, a
// missing key and a missing group give empty text.
TEST(ChaveNfeTransportadaCte, TheFirstKeyCutTo44Characters) {
    const std::string k1 = fiscal::cte::ChaveNFeExemplo(1), k2 = fiscal::cte::ChaveNFeExemplo(2);
    const std::string duas =
        "<infNFe><chave>" + k1 + "</chave></infNFe><infNFe><chave>" + k2 + "</chave></infNFe>";
    const std::string longa = "<infNFe><chave>" + k1 + "9999</chave></infNFe>";
    const CasoChave casos[] = {
        {"duas", duas.c_str(), k1.c_str()},
        {"longa", longa.c_str(), k1.c_str()},
        {"em branco", "<infNFe><chave>  </chave></infNFe>", ""},
        {"sem chave", "<infNFe></infNFe>", ""},
        {"sem infNFe", "", ""},
    };
    for (const CasoChave& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string xml = std::string("<cteProc><CTe><infCte><infCTeNorm><infDoc>") +
                                c.infdoc + "</infDoc></infCTeNorm></infCte></CTe></cteProc>";
        EXPECT_EQ(le_chave_nfe_transportada_cte(QByteArray::fromStdString(xml)),
                  QString::fromLatin1(c.chave));
    }
    // Text that can't be parsed gives an empty key too, so a caller has one result to test for.
    EXPECT_EQ(le_chave_nfe_transportada_cte("nao e xml"), QString());
}

// The freight cities entered by hand, without an import: by code, by key, by button and through
// the registration.
TEST_F(ImportacaoCteTest, CityCodesTypedOrLookedUpFillNameAndState) {
    j = abre();
    d = std::make_unique<Driver>(j.get());
    frete();
    mensagens();
    d->digita(QStringLiteral("edtcidade_destino"), QStringLiteral("4106902"));
    // Moving to another field is what makes the window look up the typed code; typing alone would
    // leave name and state as they were.
    d->foca(QStringLiteral("edtcidade_origem"));
    EXPECT_EQ(campo("CIDADE_FIM_CTE"), QStringLiteral("4106902"));
    EXPECT_EQ(campo("NOME_CIDADE_FIM_CTE"), QStringLiteral("CURITIBA"));
    EXPECT_EQ(campo("ESTADO_FIM_CTE"), QStringLiteral("PR"));
    // An unknown code empties all three.
    d->digita(QStringLiteral("edtcidade_destino"), QStringLiteral("999"));
    d->foca(QStringLiteral("edtcidade_origem"));
    EXPECT_EQ(campo("CIDADE_FIM_CTE"), QString());
    EXPECT_EQ(campo("NOME_CIDADE_FIM_CTE"), QString());
    EXPECT_EQ(campo("ESTADO_FIM_CTE"), QString());
    // F4 opens the city lookup, seeded with the name shown; its answer fills the origin.
    nota().fieldByName("NOME_CIDADE_INICIO_CTE").setAsString(QStringLiteral("SAO"));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_cidade"), 3550308);
        d->foca(QStringLiteral("edtcidade_origem"));
        d->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("SAO"));
    }
    EXPECT_EQ(campo("CIDADE_INICIO_CTE"), QStringLiteral("3550308"));
    EXPECT_EQ(campo("NOME_CIDADE_INICIO_CTE"), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(campo("ESTADO_INICIO_CTE"), QStringLiteral("SP"));
    // The button too; a lookup closed without a choice changes nothing.
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_cidade"), 0);
        d->clica(QStringLiteral("sbcidade_origem"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(campo("CIDADE_INICIO_CTE"), QStringLiteral("3550308"));
    // F3: the city registration.
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_cidade"));
        d->foca(QStringLiteral("edtcidade_destino"));
        d->tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    // The unknown destination typed above is the one thing said.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Cidade Destino não Informado ou Inexistente. Verifique...")});
    // Name and state follow from the code, so the user can't type into them and make them disagree
    // with it.
    for (const char* nome : {"edtnome_cidade_origem", "edtestado_origem",
                             "edtnome_cidade_destino", "edtestado_destino"}) {
        EXPECT_TRUE(d->controle<QLineEdit>(QString::fromLatin1(nome))->isReadOnly()) << nome;
    }
}

}  // namespace importacao_cte_teste
}  // namespace zx::test
