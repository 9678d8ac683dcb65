// The electronic document of a purchase invoice through its window: the access key typed and
// the document fetched from the received-NF-e register (against the authority simulator), the
// choice of a file that tells an NF-e from a CT-e, the exclusion of the stored file (gone only
// with the save that empties the key), the XML view, the DANFE and DACTE as PDF read back by
// pdftotext, and the removal of a supplier-code relation.
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/empresa_fiscal.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "fiscal/config/ambiente_fiscal_teste.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/config/distribuicao_dfe.h"
#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/statement.h"
#include "platform/net/simulador_teste.h"
#include "platform/report/report_fixtures.h"
#include "purchasing/cte_transportadora_exemplo.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

namespace zx::test {
namespace xml_nota_compra {

// An authorised document made by the built writers and signed with the tests' certificate.
struct Documento {
    std::string xml;
    QString chave;  // 44 digits
    QString total;  // as the printed layouts show it
};

QString valorImpresso(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Takes the sample note of the test component, signs it, adds the authority's protocol by hand and
// only then writes the XML, so that the text holds note, signature and protocol together. The key
// and the total are read from the same object, and the tests can compare a window or a PDF with
// them without parsing the XML.
Documento nfeAutorizada() {
    fiscal::teste::ComponenteTeste t;
    fiscal::NotaFiscal& n = t.Nota();
    // Signing has to come before the protocol is filled in, because digVal below is copied from
    // the digest that the signature holds. The protocol lies outside the signed element, so adding
    // it afterwards does not disturb the signature.
    n.Assina();
    n.NFe.procNFe.nProt = "135240000012345";
    n.NFe.procNFe.chNFe = n.ObtemNumID();
    n.NFe.procNFe.cStat = 100;
    n.NFe.procNFe.xMotivo = "Autorizado o uso da NF-e";
    n.NFe.procNFe.tpAmb = fiscal::taHomologacao;
    n.NFe.procNFe.dhRecbto = fiscal::CodificaDataHora(2024, 3, 15, 10, 30, 0);
    n.NFe.procNFe.digVal = n.NFe.signature.DigestValue;  // the authority's protocol names it
    return {n.GeraXML(), QString::fromStdString(n.ObtemNumID()), valorImpresso(n.NFe.total.ICMSTot.vNF.ParaDouble())};
}

Documento cteAutorizado() {
    double total = 0;
    // The first callback sets the number of the bill and the second fills in the protocol. The
    // total can only be read inside a callback, since the helper returns just the text and the
    // key; it leaves through the captured reference and is set by the time the return line formats
    // it.
    const CTeTransportadora c = cte_transportadora_autorizado(
        [](fiscal::cte::TCTe& cte) { cte.ide.nCT = 4455; }, 1,
        [&total](fiscal::cte::TCTe& cte) {
            cte.procCTe.verAplic = "SP-CTE-TESTE";
            cte.procCTe.nProt = "135240000054321";
            cte.procCTe.cStat = 100;
            cte.procCTe.xMotivo = "Autorizado o uso do CT-e";
            cte.procCTe.dhRecbto = fiscal::CodificaDataHora(2024, 3, 15, 11, 0, 0);
            total = cte.vPrest.vTPrest.ParaDouble();
        });
    return {c.xml, QString::fromStdString(c.chave), valorImpresso(total)};
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper: the
// calling test goes on without the file. The folder is created first because QFile does not create
// missing parents. The text is written as raw bytes, with no change of encoding or line ends.
void gravaArquivo(const QString& arquivo, const std::string& texto) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.data(), static_cast<qint64>(texto.size()));
}

// A missing or unreadable file gives an empty array, so a test that compares or searches the
// content fails on its own expectation.
QByteArray leArquivo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// pdftotext may give the key in groups or broken over lines. With the whitespace gone, a search
// for the 44 digits in a row can match. The argument is taken by value, so the caller's text stays
// as it was.
QString semEspacos(QString t) {
    return t.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Adds to the purchase-invoice fixture a private folder tree and two recording hooks. Program and
// server folders are pointed into a temporary directory, and what would open a PDF or a browser
// only notes the path it was given.
class XmlNotaCompraTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure or a skip in the parent's SetUp only returns from that function, so it
        // has to be looked for here before going on.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        programaAnterior_ = diretorio_programa;
        // The program and server folders are globals that outlive the test. They are moved before
        // a window opens, so that what the windows write lands in the temporary directory.
        diretorio_programa = pasta_.path() + QStringLiteral("/programa");
        diretorio_servidor = pasta_.path() + QStringLiteral("/servidor");
        // Both hooks capture this fixture, so they must not outlive it; TearDown empties them.
        // Returning true reports the file as opened.
        abridor_arquivo_desktop = [this](const QString& a) {
            abertos << a;
            return true;
        };
        mostra_navegador = [this](const QString& a) { navegados << a; };
    }
    void TearDown() override {
        abridor_arquivo_desktop = nullptr;
        mostra_navegador = nullptr;
        diretorio_programa = programaAnterior_;
        diretorio_servidor.clear();
        NotaCompraTest::TearDown();
    }
    QString temp() const { return pasta_.path() + QStringLiteral("/programa/Temp/"); }
    // The stored invoice `numero` of the supplier entered from `doc` (model 55 or 57), its XML
    // text kept in the row or not.
    void guardaDocumento(int numero, const Documento& doc, const char* modelo, bool comTexto) {
        // The last two arguments are further columns and their values, in the same order and each
        // starting with a comma to continue a list. The key goes in twice, formatted in
        // IDENTIFICACAO_ARQUIVO_XML and as bare digits in CHAVE_ACESSO. Invoice 7 gets the
        // document number 907.
        guardaNota(numero, 900 + numero, "1", "Lançada", ", IDENTIFICACAO_ARQUIVO_XML, CHAVE_ACESSO",
                   ", '" + formata_chave_acesso(doc.chave).toStdString() + "', '" + doc.chave.toStdString() + "'");
        executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET MODELO_DOCUMENTO_FISCAL = '" + std::string(modelo) +
                "' WHERE NUMERO = " + std::to_string(numero));
        if (comTexto) {
            // The XML is bound as a parameter because it is long and may hold quotes, which would
            // end a literal built into the statement.
            db::Statement st(banco(), "UPDATE MOV_NOTA_FISCAL_COMPRA SET ARQUIVO_XML = :X WHERE EMPRESA = 1 AND NUMERO = :N");
            st.param("X") = QString::fromStdString(doc.xml);
            st.param("N") = numero;
            st.execute();
        }
    }
    // The copy the imports keep in the purchase-XML folder.
    QString arquivoGuardado(const Documento& doc) const {
        // The folder comes from the key and the supplier. Digits 3 to 6 of a key are year and
        // month, so a key starting with 351905 gives "20" + "1905", the folder 201905. The "/20/"
        // after it is the supplier's code, not a part of the date, which is why an invoice moved
        // to supplier 21 no longer finds this file.
        return diretorio_servidor + QStringLiteral("/Arquivo_XML_Compra/Empresa_001/20") + doc.chave.mid(2, 4) +
               QStringLiteral("/20/") + formata_chave_acesso(doc.chave) + QStringLiteral(".xml");
    }
    // Paths given to the desktop and to the browser hook, in the order of the calls. A test that
    // clicks more than once clears them in between, or older paths would count.
    QStringList abertos;
    QStringList navegados;

private:
    // Deletes the whole tree when the fixture is destroyed, which is after TearDown has run.
    QTemporaryDir pasta_;
    QString programaAnterior_;
};

// Messages are recorded as the title, a colon and the text, so this prefix marks a warning and
// "Confirmação: " a question.
const QString kAtencao = QStringLiteral("Atenção: ");
// How each import starts on the documents made here: the NF-e one stops at the issuer the
// company does not have, the CT-e one offers to register the carrier.
const QString kImportaNFe = kAtencao + QStringLiteral("O Sistema Detectou que o Remetente ");
const QString kImportaCTe = QStringLiteral("Confirmação: O Sistema Detectou que a Transportadora ");
// The simulator's NF-e reached the import: it stops at the recipient the company does not have.
const QString kImportaSimulador =
    kAtencao + QStringLiteral("O Sistema Detectou que o Destinatário NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
// File dialogs are recorded in the same list as the messages, with their filter. The order of
// dialog and message can thus be checked, and the differing filter below tells the dialog of the
// CT-e import from that of the window.
const QString kEscolha = QStringLiteral("Arquivo: XML files|*.xml");
// The CT-e import's own dialog.
const QString kEscolhaCTe = QStringLiteral("Arquivo: XML files (*.xml)|*.xml");

// The messages shown, each cut to the length of the expected one: the imports' own texts go on
// with the document's data.
QStringList inicios(const QStringList& mostradas, const QStringList& esperadas) {
    // Cuts by position: message i keeps as many characters as expected text i has. Messages beyond
    // the expected ones stay whole and stay in the list, so a surplus message still makes the
    // comparison fail unless the caller drops it.
    QStringList r;
    for (int i = 0; i < mostradas.size(); ++i) {
        r << (i < esperadas.size() ? mostradas[i].left(esperadas[i].size()) : mostradas[i]);
    }
    return r;
}

// Types a key and presses Enter, which is what starts the search for a document. The table covers
// a key that is too short, one of a model that has no import here and a CT-e key; the last part
// presses Enter on a key that the invoice already has.
TEST_F(XmlNotaCompraTest, AKeyThatIsNotOfAnNFeOrCTeOrIsTheSameAgainDoesNothing) {
    const QString chave = QString::fromStdString(fiscal::cte::ChaveNFeExemplo(77));
    QString outroModelo = chave;
    // The model sits at positions 20 and 21, after two digits of state, four of year and month and
    // fourteen of CNPJ. Here "55" turns into "65".
    outroModelo.replace(20, 2, QStringLiteral("65"));
    const QString cte = QString::fromStdString(fiscal::cte::ChaveCTeExemplo(78));
    struct Caso {
        const char* nome;
        QString digitado;
        QStringList mensagens;
        QString chaveFicou;  // IDENTIFICACAO_ARQUIVO_XML afterwards
    } const casos[] = {
        {"43 digits", chave.left(43), {kAtencao + QStringLiteral("Chave de Acesso inválida")}, QString()},
        {"another model", outroModelo, {}, QString()},
        {"a CT-e: its import, asking for its file", cte, {kEscolhaCTe}, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        // Reading the messages also empties the list. This call drops what opening the window may
        // have shown, so that the next one returns only what the key caused.
        mensagens();
        d.digita(QStringLiteral("edtidentificacao_arquivo_xml"), c.digitado);
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_TRUE(messages().files.empty());
        // Only the short key is wiped, from the record as well as from the field. The field is
        // compared without whitespace because an empty masked field can still return blanks.
        if (c.digitado.size() == 43) {
            EXPECT_TRUE(j->nota().cdsnota_fiscal_compra.fieldByName("IDENTIFICACAO_ARQUIVO_XML").isNull());
            EXPECT_EQ(semEspacos(d.texto(QStringLiteral("edtidentificacao_arquivo_xml"))), QString());
        }
        // The typed key gives the digits-only column.
        if (c.digitado == outroModelo) {
            EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("CHAVE_ACESSO").asString(), outroModelo);
        }
    }

    // The stored key pressed again, in change mode: no query, no file asked for.
    const Documento doc{std::string(), chave, QString()};
    guardaDocumento(7, doc, "55", false);
    auto j = abre(7);
    Driver d(j.get());
    d.clica(QStringLiteral("btnalterar"));
    // The field gets the focus but no typing, so Enter meets exactly the stored key.
    d.foca(QStringLiteral("edtidentificacao_arquivo_xml"));
    mensagens();
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(messages().shown.size(), 0u);
}

// Runs the same button over an NF-e, a CT-e, an empty choice and an invoice that is only being
// viewed. The import reached is recognised by the first message it shows, since the two imports
// stop at different questions.
TEST_F(XmlNotaCompraTest, TheChosenFileGoesToTheNFeOrTheCTeImportAndOnlyWhileSaving) {
    const Documento nfe = nfeAutorizada();
    const Documento cte = cteAutorizado();
    const QString arquivoNFe = temp() + QStringLiteral("escolhida-nfe.xml");
    const QString arquivoCTe = temp() + QStringLiteral("escolhido-cte.xml");
    gravaArquivo(arquivoNFe, nfe.xml);
    gravaArquivo(arquivoCTe, cte.xml);
    guardaNota(7, 907, "1");
    struct Caso {
        const char* nome;
        int numero;  // 0: a new invoice
        QString arquivo;
        QStringList mensagens;
        // How many queued file choices the click must use up: 1 when the dialog was shown, 0 when
        // the window refused before asking.
        std::size_t dialogos;
    } const casos[] = {
        {"an NF-e", 0, arquivoNFe, {kEscolha, kImportaNFe}, 1},
        {"a CT-e", 0, arquivoCTe, {kEscolha, kImportaCTe}, 1},
        {"nothing chosen", 0, QString(), {kEscolha}, 1},
        {"a stored invoice not being changed", 7, arquivoNFe, {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre(c.numero);
        Driver d(j.get());
        mensagens();
        // An empty name is queued as well, standing for a cancelled dialog. The queue thus goes
        // from 1 to 0 when the dialog appears and stays at 1 when it does not, and the difference
        // is the number of dialogs.
        messages().files = {c.arquivo};
        const std::size_t antes = messages().files.size();
        d.clica(QStringLiteral("btnselecionar_arquivo_xml"));
        EXPECT_EQ(antes - messages().files.size(), c.dialogos);
        // An import goes on with its own questions and messages; the rest shows nothing more.
        const QStringList m = mensagens();
        // Two expected texts mean that an import was started. Then only the first two messages are
        // compared, as the import may go on to show more. Otherwise the whole list is compared, so
        // that one unexpected message fails the case.
        const bool importa = c.mensagens.size() > 1;
        EXPECT_EQ(inicios(m, c.mensagens).mid(0, importa ? c.mensagens.size() : m.size()), c.mensagens);
        // The refused case leaves its file in the queue, where a later dialog would take it.
        messages().files.clear();
    }
}

// A freight bill being changed: the file buttons of its own group ask what the pair at the top
// asks, the file to import and the exclusion of the stored one.
TEST_F(XmlNotaCompraTest, TheFreightBillsOwnFileButtonsDoWhatTheTopOnesDo) {
    const Documento doc = cteAutorizado();
    guardaDocumento(7, doc, "57", true);
    // The update needs no condition, since invoice 7 is the only one this test stores.
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET TIPO_NOTA_FISCAL = 'Conhecimento de Frete'");
    // Opens a new window for each button, so that no click sees the state left by another, and
    // returns only the messages of that click.
    const auto clica = [this](const char* botao) {
        auto j = abre(7);
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_TRUE(d.visivel(QString::fromLatin1(botao))) << botao;
        mensagens();
        // Both kinds of reply are queued whichever button is clicked: no file chosen and "no" to
        // the question. Neither changes the invoice, so the four clicks all start from the same
        // stored row. The reply that was not used is cleared afterwards.
        messages().files = {QString()};
        messages().answers = {false};
        d.clica(QString::fromLatin1(botao));
        const QStringList m = mensagens();
        messages().files.clear();
        messages().answers.clear();
        return m;
    };
    const QString pergunta =
        QStringLiteral("Confirmação: Deseja realmente excluir o arquivo XML vinculado a Nota Fiscal?");
    // A braced list of tuples needs one common type, which holds because both expected texts are
    // QString. Each row names the top button, its twin in the freight group and the message that
    // both must give.
    for (const auto& [topo, frete, esperado] :
         {std::tuple{"btnselecionar_arquivo_xml", "cbselecionar_arquivo_xml_frete", kEscolha},
          std::tuple{"btnexcluir_arquivo_xml", "cbexcluir_arquivo_xml_frete", pergunta}}) {
        SCOPED_TRACE(frete);
        EXPECT_EQ(clica(topo), QStringList{esperado});
        EXPECT_EQ(clica(frete), QStringList{esperado});
    }
}

// Goes through the exclusion in three stages: refusals that change nothing, an exclusion given up
// by leaving the window, and one that is saved. The order matters, as the last stage deletes the
// file that the others expect to find.
TEST_F(XmlNotaCompraTest, ExcludingTheStoredFileRemovesItOnlyWithTheSaveThatEmptiesTheKey) {
    const Documento doc = nfeAutorizada();
    guardaDocumento(7, doc, "55", true);
    const QString arquivo = arquivoGuardado(doc);
    gravaArquivo(arquivo, doc.xml);
    const QString chave = formata_chave_acesso(doc.chave);
    const QString pergunta = QStringLiteral("Confirmação: Deseja realmente excluir o arquivo XML vinculado a Nota Fiscal?");

    // Refusals, each leaving key and file.
    struct Caso {
        const char* nome;
        bool alterar;
        // A statement run on the stored row before the window opens; empty when the row is to stay
        // as it is.
        std::string preparo;
        // Replies queued for yes or no questions. A case that is refused before the question
        // leaves its reply unused, so the queue is cleared after each pass.
        std::deque<bool> respostas;
        QStringList mensagens;
    } const casos[] = {
        {"not being changed", false, "", {true}, {}},
        {"answered no", true, "", {false}, {pergunta}},
        {"no key", true, "UPDATE MOV_NOTA_FISCAL_COMPRA SET IDENTIFICACAO_ARQUIVO_XML = NULL", {true},
         {kAtencao + QStringLiteral("A Nota Fiscal Não Possui o Arquivo XML. Impossível Excluir o Arquivo XML.")}},
        {"another sender's folder", true, "UPDATE MOV_NOTA_FISCAL_COMPRA SET FORNECEDOR = 21", {true},
         {pergunta, kAtencao + QStringLiteral("O Sistema não Conseguiu Localizar o Arquivo XML. Verifique...")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Some cases empty the key or change the supplier. Both are put back at the start of each
        // pass, so that a case does not depend on the one before it.
        executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET IDENTIFICACAO_ARQUIVO_XML = '" + chave.toStdString() +
                "', FORNECEDOR = 20");
        if (!c.preparo.empty()) {
            executa(c.preparo);
        }
        auto j = abre(7);
        Driver d(j.get());
        if (c.alterar) {
            d.clica(QStringLiteral("btnalterar"));
        }
        mensagens();
        messages().answers = c.respostas;
        d.clica(QStringLiteral("btnexcluir_arquivo_xml"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_TRUE(QFile::exists(arquivo));
        messages().answers.clear();
    }
    // The last case left the invoice with supplier 21; the stages below need supplier 20, whose
    // folder holds the file.
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET IDENTIFICACAO_ARQUIVO_XML = '" + chave.toStdString() + "', FORNECEDOR = 20");

    // Excluded and left without saving: the invoice still names its file, and the file is there.
    {
        auto j = abre(7);
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        messages().answers = {true};
        d.clica(QStringLiteral("btnexcluir_arquivo_xml"));
        // The open record loses both forms of the key at once, while the file on disk waits for
        // the save.
        EXPECT_TRUE(j->nota().cdsnota_fiscal_compra.fieldByName("IDENTIFICACAO_ARQUIVO_XML").isNull());
        EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("CHAVE_ACESSO").asString(), QString());
        EXPECT_TRUE(QFile::exists(arquivo));
        // A second yes is queued for the question that leaving with unsaved changes may bring.
        messages().answers = {true};
        d.clica(QStringLiteral("btnsair"));
        EXPECT_FALSE(j->isVisible());
    }
    EXPECT_TRUE(QFile::exists(arquivo));
    // The row must still hold both forms of the key, because the exclusion had only touched the
    // record in the window.
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDENTIFICACAO_ARQUIVO_XML, CHAVE_ACESSO FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{chave + QLatin1Char('|') + doc.chave});

    // Excluded and saved: the key goes with the save and the file after it; the text stays.
    auto j = abre(7);
    Driver d(j.get());
    d.clica(QStringLiteral("btnalterar"));
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir_arquivo_xml"));
    // F10 saves. The question about the exclusion is the only message expected, so the save itself
    // must finish without saying anything.
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    // Columns come joined by a bar, with nulls written as <null>. The third one only tells whether
    // the XML text is still in the row, which the exclusion must leave alone.
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDENTIFICACAO_ARQUIVO_XML, CHAVE_ACESSO, CHAR_LENGTH(ARQUIVO_XML) > 0 "
                                    "FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("<null>|<null>|true")});
    EXPECT_FALSE(QFile::exists(arquivo));
}

// Sets up invoices that differ in where their XML is: 7 has only the file, 8 and 10 only the text,
// 9 neither. The XML view needs the text in the row, whereas the PDF view accepts either source,
// and the cases pin down that difference.
TEST_F(XmlNotaCompraTest, TheViewsShowTheStoredTextAndTheLayoutFromTheFileOrTheText) {
    const Documento nfe = nfeAutorizada();
    const Documento cte = cteAutorizado();
    guardaDocumento(7, nfe, "55", false);  // imported before the text was kept: its file only
    gravaArquivo(arquivoGuardado(nfe), nfe.xml);
    guardaDocumento(8, cte, "57", true);
    guardaNota(9, 909, "1", "Lançada");  // nothing of a document
    // A carrier's bill of layout 4.00, the one carriers issue today.
    const CTeTransportadora c40 = cte40_transportadora_autorizado(fiscal::cte::TipoCTe40::Rodoviario);
    // 1234.5 is the total expected of the 4.00 sample, searched for in the PDF as "1.234,50".
    const Documento cte40{c40.xml, QString::fromStdString(c40.chave), valorImpresso(1234.5)};
    guardaDocumento(10, cte40, "57", true);
    struct Caso {
        const char* nome;
        int numero;
        const char* botao;
        QStringList mensagens;
        QString aberto;    // the file the desktop or the browser was given
        // The document whose key and total must be found in the PDF; null when the case yields no
        // PDF.
        const Documento* doc;
    } const casos[] = {
        {"XML without text", 7, "btnvisualizar_xml",
         {kAtencao + QStringLiteral("Não foi possível localizar o arquivo XML no banco de dados do sistema.")}, {}, nullptr},
        {"DANFE from the stored file", 7, "btnvisualizar_pdf", {}, temp() + nfe.chave + QStringLiteral("-nfe.pdf"), &nfe},
        {"XML of a CT-e", 8, "btnvisualizar_xml", {}, temp() + cte.chave + QStringLiteral("-cte.xml"), nullptr},
        {"DACTE from the text", 8, "btnvisualizar_pdf", {}, temp() + cte.chave + QStringLiteral("-cte.pdf"), &cte},
        {"DACTE of a 4.00 bill", 10, "btnvisualizar_pdf", {}, temp() + cte40.chave + QStringLiteral("-cte.pdf"), &cte40},
        {"PDF of nothing", 9, "btnvisualizar_pdf", {kAtencao + QStringLiteral("Arquivo XML não encontrado.")}, {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A file left by an earlier run of the view would hide a click that wrote nothing. With an
        // empty path nothing is removed.
        QFile::remove(c.aberto);
        abertos.clear();
        navegados.clear();
        auto j = abre(c.numero);
        Driver d(j.get());
        mensagens();
        d.clica(QString::fromLatin1(c.botao));
        EXPECT_EQ(mensagens(), c.mensagens);
        // The button decides which hook has to be called: names ending in "xml" go to the browser,
        // the others to the desktop.
        const QStringList dados = QString::fromLatin1(c.botao).endsWith(QLatin1String("xml")) ? navegados : abertos;
        EXPECT_EQ(dados, c.aberto.isEmpty() ? QStringList() : QStringList{c.aberto});
        // The CT-e is the only case here that opens an XML file, which is why the content is
        // compared with cte.xml, byte for byte.
        if (c.aberto.endsWith(QLatin1String(".xml"))) {
            EXPECT_EQ(leArquivo(c.aberto).toStdString(), cte.xml);
        }
        if (c.doc) {
            const QString texto = semEspacos(report::testing::pdfText(c.aberto));
            EXPECT_TRUE(texto.contains(c.doc->chave)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(c.doc->total)) << c.doc->total.toStdString();
        }
    }

    // The stored file excluded: the DANFE still comes, from the text.
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET IDENTIFICACAO_ARQUIVO_XML = NULL, CHAVE_ACESSO = NULL WHERE NUMERO = 7");
    QFile::remove(arquivoGuardado(nfe));
    db::Statement st(banco(), "UPDATE MOV_NOTA_FISCAL_COMPRA SET ARQUIVO_XML = :X WHERE EMPRESA = 1 AND NUMERO = 7");
    st.param("X") = QString::fromStdString(nfe.xml);
    st.execute();
    abertos.clear();
    // The PDF keeps the name built from the access key although the row no longer has one, so the
    // name has to come from the document itself.
    const QString pdf = temp() + nfe.chave + QStringLiteral("-nfe.pdf");
    QFile::remove(pdf);
    auto j = abre(7);
    Driver d(j.get());
    mensagens();
    d.clica(QStringLiteral("btnvisualizar_pdf"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(abertos, QStringList{pdf});
    EXPECT_TRUE(semEspacos(report::testing::pdfText(pdf)).contains(nfe.chave));
    // Its XML view is named by the document's own key, the invoice having none left.
    navegados.clear();
    d.clica(QStringLiteral("btnvisualizar_xml"));
    EXPECT_EQ(navegados, QStringList{temp() + nfe.chave + QStringLiteral("-nfe.xml")});
}

// The three rows share the code F-77 and differ in description or supplier. With the switch at "1"
// the description is ignored and rows 1 and 2 go; at "2" only row 1, with the item's own
// description, goes. Row 4 belongs to supplier 21 and stays in both cases.
TEST_F(XmlNotaCompraTest, RemovingARelationDeletesTheSupplierCodesRowsByDescriptionOnlyWhenTheSwitchSaysSo) {
    guardaNota(7, 907, "1");
    guardaItem(7, 1, kProduto1, 1, 1, "Pendente");
    executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET CODIGO_PRODUTO_XML = 'F-77', DESCRICAO_PRODUTO_XML = 'PARAFUSO SEXTAVADO'");
    struct Caso {
        const char* switchDescricao;
        // The rows that must remain, as sequence, supplier and code joined by bars.
        QStringList ficam;
    } const casos[] = {
        {"1", {QStringLiteral("4|21|F-77")}},
        {"2", {QStringLiteral("2|20|F-77"), QStringLiteral("4|21|F-77")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.switchDescricao);
        // The pass before has deleted some of these rows, so the table is filled anew for each
        // value of the switch.
        executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR");
        // Rows of the item's code under other descriptions, of another supplier and of another code.
        executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA, "
                "DESCRICAO_FORNECEDOR) VALUES (1, 31, 1, 20, 'F-77', 'PARAFUSO SEXTAVADO')");
        executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA, "
                "DESCRICAO_FORNECEDOR) VALUES (1, 31, 2, 20, 'F-77', 'OUTRA DESCRICAO')");
        executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA, "
                "DESCRICAO_FORNECEDOR) VALUES (1, 31, 4, 21, 'F-77', 'PARAFUSO SEXTAVADO')");
        empresa(std::string("PESQUISA_GRADE_DESCRICAO = '") + c.switchDescricao + "'");
        auto j = abre(7);
        mensagens();
        QTableView* grade = j->tabela(Tfrmmov_nota_fiscal_compra::GradeItens);
        auto* remover = grade->findChild<QAction*>(QStringLiteral("btnremover_relacionamento_xml"));
        // Has to be fatal, since the pointer is used on the next line.
        ASSERT_NE(remover, nullptr);
        EXPECT_EQ(remover->text(), QStringLiteral("Remover Relacionamento XML"));
        // Being a child of the grid is not enough to be offered to the user; the action must also
        // be in the grid's own list of actions.
        EXPECT_TRUE(grade->actions().contains(remover));
        remover->trigger();
        EXPECT_EQ(mensagens(), QStringList{kAtencao + QStringLiteral("Relacionamento XML excluido com sucesso.")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, FORNECEDOR, CODIGO_BARRA FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR "
                                        "ORDER BY SEQ")),
                  c.ficam);
    }
}

// The supplier's NF-e the simulator keeps for the company's CNPJ (issuer 11.444.777/0001-61,
// the fixture's supplier).
QString chaveTerceiro(int numero) {
    // Builds the first 43 digits: state 35, year and month 1905, the issuer's CNPJ, model 55,
    // series 001, nine digits of number, emission type 1 and eight digits of code. For 901 the
    // tail is 000000901, 1, 00000901. The check digit computed from them below becomes the 44th.
    const std::string base = QString::asprintf("35190511444777000161"
                                               "55001%09d1%08d",
                                               numero, numero)
                                 .toStdString();
    int digito = 0;
    fiscal::CalculaDigitoChaveAcesso(base, digito);
    return QString::fromStdString(base) + QString::number(digito);
}

// Puts a simulated authority behind the windows. The simulator, the service addresses and the
// company record have to agree on CNPJ, state and environment, or the query would not find the
// supplier's document.
class RecuperacaoXmlCompraTest : public XmlNotaCompraTest {
protected:
    void SetUp() override {
        XmlNotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        const std::string certificados = crypto::teste::PastaCertificados();
        // The CNPJ given here is the one stored in the company record below, there with
        // punctuation. The supplier signs with a certificate of its own, different from the
        // company's.
        sim = std::make_unique<net::teste::Simulador>(std::vector<std::string>{
            "--terceiro", "11222333000181", "--terceiro-certificado", certificados + "outra.pem", "--terceiro-chave",
            certificados + "outra.key"});
        // The address is known only once the simulator exists, so it has to be created before the
        // service list that contains it.
        const std::string base = sim->Url("/ws/");
        ambiente = std::make_unique<fiscal::teste_config::AmbienteFiscal>(
            "[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=" + base + "NFeDistribuicaoDFe\nRecepcaoEvento_1.00=" + base +
            "NFeRecepcaoEvento4\n[NFe_SP_H]\nRecepcaoEvento_1.00=" + base + "NFeRecepcaoEvento4\n");
        ambiente->ajuste(QStringLiteral("WebServices/ArquivoCA"), QString::fromStdString(net::teste::Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();
        empresa("CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_NFE = 'Homologação', "
                "CERTIFICADO_DIGITAL_NFE = '" + ambiente->serie_empresa + "'");
        fiscal::componentes_fiscais().ZxDFe.Configuracoes().WebServices().DefineTimeOut(8000);
        // Notes the waits without sleeping, which keeps the test fast and lets it check how many
        // there were and how long.
        fiscal::espera_download_xml = [this](int ms) { esperas.push_back(ms); };
    }
    void TearDown() override {
        // This hook captures the fixture and is removed first. The environment goes before the
        // simulator that its addresses point to, and the parent's cleanup comes last.
        fiscal::espera_download_xml = nullptr;
        zx::verifica_validade_certificado_nfe = nullptr;
        zx::ao_abrir_empresa = nullptr;
        ambiente.reset();
        sim.reset();
        XmlNotaCompraTest::TearDown();
    }
    // Not the same folder as temp(): the fiscal environment has its own program folder, and the
    // fetched copies are looked for there.
    QString tempAmbiente() const { return ambiente->programa + QStringLiteral("/Temp/"); }
    // The key typed into a new invoice and Enter pressed.
    void digitaChave(const QString& chave) {
        // The window is local and closes when this method returns. The messages are kept outside
        // it, so the caller can still read them.
        auto j = abre();
        Driver d(j.get());
        mensagens();
        d.digita(QStringLiteral("edtidentificacao_arquivo_xml"), chave);
        d.tecla(Qt::Key_Return);
    }
    QStringList registro(const QString& chave) {
        // Only rows of the document itself are wanted; those that record an event are left out.
        // Ordering by NUMERO makes the summary come before the full document that is added later.
        return linhas(QStringLiteral("SELECT TIPO_XML, SITUACAO FROM MOV_REGISTRO_NF_DESTINADA WHERE CHAVE_ACESSO = '%1' "
                                     "AND EVENTO IS NULL ORDER BY NUMERO")
                          .arg(chave));
    }
    std::unique_ptr<net::teste::Simulador> sim;
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente;
    std::vector<int> esperas;
};

// Follows one key through the three ways of getting its XML: from a summary already registered,
// from a query by key when no row exists, and from a file chosen by hand when the authority has
// nothing.
TEST_F(RecuperacaoXmlCompraTest, ASummaryIsAcknowledgedAndDownloadedAndARowlessKeyIsAskedOfTheDistribution) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    const QString chave = chaveTerceiro(901);
    const QString copia = tempAmbiente() + chave + QStringLiteral("-nfe.xml");
    const QString dfe = diretorio_servidor + QStringLiteral("/DF-e/Empresa_001/") + chave + QStringLiteral("-nfe.xml");
    // With empty arguments the query is not tied to a key and registers what the simulator holds
    // for the company. This provides the pending summary from which the first stage starts.
    fiscal::consulta_distribuicao_dfe({}, {}, {});
    mensagens();
    ASSERT_EQ(registro(chave), QStringList{QStringLiteral("Resumido|Pendente")});

    // A summary: the acknowledgement, the waits for the full XML, its copy handed to the import.
    digitaChave(chave);
    EXPECT_EQ(inicios(mensagens(), {kImportaSimulador}), QStringList{kImportaSimulador});
    // The full XML is not there right after the acknowledgement; two waits of 2000 milliseconds
    // are asked for before it is handed over.
    EXPECT_EQ(esperas, (std::vector<int>{2000, 2000}));
    // The full document is added as a second row; the summary's row stays and only its situation
    // changes.
    EXPECT_EQ(registro(chave),
              (QStringList{QStringLiteral("Resumido|Ciência da Emissão"), QStringLiteral("Completo|Ciência da Emissão")}));
    EXPECT_EQ(arquivo_xml_compra, copia);
    // A product description occurs only in the full document, as a summary carries no items.
    // Finding it proves which of the two was saved. The search uses UTF-8 bytes because the file
    // is read raw.
    EXPECT_TRUE(leArquivo(copia).contains(QStringLiteral("AÇÚCAR CRISTAL ESPECIAL").toUtf8()));
    EXPECT_TRUE(QFile::exists(dfe));
    EXPECT_TRUE(messages().files.empty());

    // No row of the key: the key's own query brings the full document, without new waits.
    executa("DELETE FROM MOV_REGISTRO_NF_DESTINADA WHERE CHAVE_ACESSO = '" + chave.toStdString() + "'");
    QFile::remove(copia);
    QFile::remove(dfe);
    esperas.clear();
    digitaChave(chave);
    EXPECT_EQ(inicios(mensagens(), {kImportaSimulador}), QStringList{kImportaSimulador});
    // Only the first column is compared, whatever the situation says. Without a row, value(0)
    // gives an empty text and the check fails without reading out of range.
    EXPECT_EQ(registro(chave).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("Completo"));
    EXPECT_TRUE(esperas.empty());
    EXPECT_TRUE(leArquivo(copia).contains(QStringLiteral("AÇÚCAR CRISTAL ESPECIAL").toUtf8()));

    // A key the authority does not know: after the query, the file is asked for.
    const QString desconhecida = chaveTerceiro(999);
    // An empty name stands for a dialog closed without a choice, so the attempt ends there. An
    // unknown key must leave neither a row nor a copy.
    messages().files = {QString()};
    digitaChave(desconhecida);
    EXPECT_EQ(mensagens(), QStringList{kEscolha});
    EXPECT_TRUE(registro(desconhecida).isEmpty());
    EXPECT_FALSE(QFile::exists(tempAmbiente() + desconhecida + QStringLiteral("-nfe.xml")));
}

}  // namespace xml_nota_compra
}  // namespace zx::test
