// The accountant's export of the company's NF-e, CT-e and MDF-e through its window: the filters
// and their checks, the folders named from them, the copies (judged by sha256sum), the ZIP
// archives (listed and unpacked by Python's zipfile), the PDFs (read by pdftotext) and the mail
// received by a loopback SMTP sink.
#include "app/arvore_menu.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "platform/db/statement.h"
#include "platform/net/conta_email_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/report/report_fixtures.h"
#include "reports/sales/relatorio_vendas_teste.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

namespace zx::test {
namespace exportacao_nfe_teste {

// Drives the export window through simulated clicks, typing and keys, then judges it by the
// messages shown, the files on disk and the mail a local server received. The fixture points the
// server data folder and the company's site folder at temporary directories, adds the people and
// vehicle the documents refer to, and offers helpers that insert a database row together with its
// stored XML. A typical test inserts documents, opens the window, sets filters, queues the answers
// to the coming dialogs and presses "Gerar". Answers must be queued before the click, and changes
// to the company row need a dataset refresh before the window uses them.
const QString kTela = QStringLiteral("frmmov_exportacao_nfe");
const QString kFixtures = QStringLiteral("/tests/fixtures/");

// A 44-digit key of state 41, year and month `aamm`, model `modelo` and number `n`.
QString chave(const char* aamm, const char* modelo, int n) {
    // The parts add up to 44 digits: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 + 1. The number fills two
    // padded fields, so n = 150 gives 000000150 and later 00000150. The last digit is a constant
    // 5, not a computed check digit. Year and month sit at offset 2, where nfe() reads them back.
    return QStringLiteral("41") + QLatin1String(aamm) + QStringLiteral("11222333000181") +
           QLatin1String(modelo) + QStringLiteral("001") +
           QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')) + QStringLiteral("1") +
           QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + QStringLiteral("5");
}

// A file that can't be opened and an empty file both give an empty array, so a caller that needs
// real content has to test for emptiness, as documento() does.
QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What an outside program prints; empty when it fails.
QString executa_programa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // A failed run and a program that prints nothing look the same to the caller. Two failures
    // therefore compare as equal, which matters when two digests are compared.
    if (!aguardaFim(p) || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// sha256sum prints the digest, then blanks, then the file name, so the text before the first space
// is the digest. A missing file makes the program fail and the result is empty.
QString sha256(const QString& arquivo) {
    return executa_programa(QStringLiteral("sha256sum"), {arquivo}).section(QLatin1Char(' '), 0, 0);
}

// The entries Python's zipfile lists (folders end with "/"), sorted.
QStringList lista_zip(const QString& arquivo) {
    // A listing line is name, padding, date, time and size. The name group must end in a
    // non-blank, which drops the padding but keeps blanks inside the name. The heading line has no
    // date, so it doesn't match and is left out.
    static const QRegularExpression linha(
        QStringLiteral("^(.*\\S)\\s+\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\s+\\d+$"));
    QStringList nomes;
    const QString saida = executa_programa(
        QStringLiteral("python3"),
        {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-l"), arquivo});
    for (const QString& l : saida.split(QLatin1Char('\n'))) {
        const auto m = linha.match(l.trimmed());
        if (m.hasMatch()) {
            nomes << m.captured(1);
        }
    }
    // Sorting puts a folder entry just before its contents, since "202002/" is a prefix of
    // "202002/41...". Expected lists are written in that order.
    nomes.sort();
    return nomes;
}

// The files of a folder's tree, relative to it, sorted.
QStringList arvore(const QString& pasta) {
    // Only files are listed, so an empty folder leaves no trace, and a folder that doesn't exist
    // gives the same empty list as one without files.
    QStringList r;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        r << QDir(pasta).relativeFilePath(it.next());
    }
    r.sort();
    return r;
}

// Fixture shared by the tests below. It keeps two temporary trees apart: dados_ holds the stored
// XML the export reads, and site_dir_ holds what the export writes. Both vanish with the fixture
// object, so a test starts from empty folders.
class ExportacaoNfeTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the inserts below would run against a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The old value has to be saved before the next line overwrites it, because TearDown puts
        // it back for the tests that follow.
        servidor_anterior_ = diretorio_servidor;
        diretorio_servidor = dados_.path();
        // Just a path inside the temporary directory; the folder itself is not created here. Tests
        // can then take its absence as proof that the export wrote nothing.
        site_ = site_dir_.path() + QStringLiteral("/site");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE) "
            "VALUES (25, '1', '1', '1', 'CLIENTE VINTE E CINCO', '2')");
        // The second customer owns the notes that a filter on customer 25 must leave out.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE) "
            "VALUES (26, '1', '1', '1', 'OUTRO CLIENTE', '2')");
        // Person 40 is marked as a carrier instead of a customer. The rows inserted by mdfe() name
        // it, and the vehicle added next, as their carrier and tractor.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE, NOME, "
            "TIPO_TRANSPORTADORA) VALUES (40, '1', '1', '1', 'TRANSPORTES', '2')");
        executa(
            "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, PLACA) "
            "VALUES (40, 1, 'ABC1234')");
        // These values come back in the mail test: name, address, phone and fax form the
        // signature, and the accounting address is the expected recipient. Changing one here means
        // changing the expected text there.
        db::Statement st(
            banco(),
            R"sql(UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = :SITE, NOME = 'MERCADO BOM PRECO LTDA',
            ENDERECO = 'RUA DAS FLORES', NUMERO = 120, BAIRRO = 'CENTRO', CEP = '87000-000', NOME_CIDADE = 'MARINGA',
            ESTADO = 'PR', FONE_01 = '(44)3000-1000', FAX = '(44)3000-1001',
            EMAIL_CONTABILIDADE = 'contador@teste.local' WHERE CADASTRO = 1)sql");
        st.param("SITE") = site_;
        st.execute();
        // The dataset was loaded before the update, so it must be read again for the window to see
        // the new site folder and address.
        dm->qryempresa.refresh();
    }
    void TearDown() override {
        // The members are undone before the base teardown, in reverse of SetUp, which ran the base
        // part first.
        diretorio_servidor = servidor_anterior_;
        sonda_conexao_internet = nullptr;
        libera_conexao_smtp();
        RelatorioVendasTest::TearDown();
    }

    // A fixture with its own key in place of the one it came with, so each document prints to
    // a PDF of its own.
    static QByteArray documento(const char* fixture, const char* chave_fixture, const QString& c) {
        // The fixture path starts at the directory named by the ZX_SOURCE_DIR environment
        // variable. If that is unset or the file is missing, the expectation below fails and names
        // the fixture.
        QByteArray xml =
            le(qEnvironmentVariable("ZX_SOURCE_DIR") + kFixtures + QLatin1String(fixture));
        EXPECT_FALSE(xml.isEmpty()) << fixture;
        // Every occurrence of the old key is replaced, so the identifier and the other places that
        // repeat it stay in agreement. If chave_fixture doesn't match the fixture's own key,
        // nothing is replaced and the document silently keeps its old one.
        return xml.replace(chave_fixture, c.toLatin1());
    }
    static void grava(const QString& arquivo, const QByteArray& conteudo) {
        // QFile doesn't create missing folders, so the parent path is made first.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
        QFile f(arquivo);
        // The assertion leaves this helper only; the test is marked as failed but goes on. Opening
        // for writing truncates, so an existing file is replaced, not appended to.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    // A sales NF-e with its stored XML (the file name is the key + "-nfe.xml").
    QString nfe(int numero, int cliente, const char* uf, const QDate& emissao, const char* status,
                const QString& c, int lote = 1, bool arquivo = true) {
        // The row stores just this name, without a folder, so the export has to work out the
        // folder itself. The path built further down must agree with the place where it looks.
        const QString nome = c + QStringLiteral("-nfe.xml");
        db::Statement st(banco(), R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO,
            TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, CLIENTE, ESTADO_CLIENTE, EMISSAO, STATUS,
            NUMERO_LOTE_NFE, IDENTIFICACAO_ARQUIVO_XML_NFE) VALUES (1, '1', :NUMERO, 'NF', '1',
            :CLIENTE, :UF, :EMISSAO, :STATUS, :LOTE, :ARQUIVO))sql");
        st.param("NUMERO") = numero;
        st.param("CLIENTE") = cliente;
        st.param("UF") = QString::fromLatin1(uf);
        st.param("EMISSAO") = emissao;
        st.param("STATUS") = QString::fromUtf8(status);
        st.param("LOTE") = lote;
        st.param("ARQUIVO") = nome;
        st.execute();
        // The month folder comes from the key, not from the emission date: characters 2 to 5 of a
        // key made with "2003" give "202003". A note emitted in March with a "2002" key is
        // therefore stored under 202002.
        const QString caminho = dados_.path() + QStringLiteral("/NF-e/Empresa_001/20") +
                                c.mid(2, 4) + QStringLiteral("/NFe/") + nome;
        // With arquivo false the row still names a file, but none is written. The returned path
        // then points at nothing, which sets up the case of a document whose XML is missing.
        if (arquivo) {
            grava(caminho, documento("danfe/nfe_1_item.xml",
                                     "41240376543210000155550010000012341102042749", c));
        }
        return caminho;
    }
    // A CT-e or MDF-e row (`sql` binds NUMERO, EMISSAO, STATUS and ARQUIVO) with its stored XML
    // in the kind's folder.
    QString transporte(const char* sql, const char* pasta, const char* sufixo, const char* fixture,
                       const char* chave_fixture, int numero, const QDateTime& emissao,
                       const char* status, const QString& c) {
        // The folder argument brings its own leading and trailing slash and is joined as it
        // stands. Unlike the NF-e, these files sit directly in the kind's folder with no month
        // below it.
        const QString nome = c + QLatin1String(sufixo);
        db::Statement st(banco(), sql);
        st.param("NUMERO") = numero;
        st.param("EMISSAO") = emissao;
        st.param("STATUS") = QString::fromUtf8(status);
        st.param("ARQUIVO") = nome;
        st.execute();
        const QString caminho = dados_.path() + QLatin1String(pasta) + nome;
        grava(caminho, documento(fixture, chave_fixture, c));
        return caminho;
    }
    // The number serves as the row's identity within company 1 and series 1, so a test should use
    // a different one per CT-e. The status text decides the subfolder the copy is expected in.
    QString cte(int numero, const QDateTime& emissao, const char* status, const QString& c) {
        return transporte(R"sql(INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO,
            EMISSAO, STATUS, NUMERO_LOTE_CTE, IDENTIFICACAO_ARQUIVO_XML_CTE)
            VALUES (1, 1, :NUMERO, :EMISSAO, :STATUS, 1, :ARQUIVO))sql",
                          "/CT-e/", "-cte.xml", "cte/outro_cteproc_300.xml",
                          "41240311222333000181570010000007771102030402", numero, emissao, status,
                          c);
    }
    // Relies on carrier 40 and its vehicle 1 from SetUp. The XML is written to disk under the new
    // key, just as for a CT-e.
    QString mdfe(int numero, const QDateTime& emissao, const char* status, const QString& c) {
        return transporte(R"sql(INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO,
            EMISSAO, STATUS, TRANSPORTADORA, VEICULO_TRACAO, NUMERO_LOTE, IDENTIFICACAO_ARQUIVO_XML)
            VALUES (1, 1, :NUMERO, :EMISSAO, :STATUS, 40, 1, 1, :ARQUIVO))sql",
                          "/MDF-e/", "-mdfe.xml", "mdfe/emissores/plano.xml",
                          "35190511222333000181580010000001011123456780", numero, emissao, status,
                          c);
    }

    std::unique_ptr<QDialog> abreJanela() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        j->show();
        // Qt reports a focused widget only within the active window, so the window is activated
        // and pending events are handled before a test asks which field has the focus.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        // The result is dropped on purpose: anything said while opening must not show up in the
        // list that gera() returns.
        mensagens();
        return j;
    }
    // The click toggles the box, so it has to be unticked on entry; calling this twice in a row
    // would switch the filter off. After a completed "Gerar" the form has been cleared and it can
    // be called again.
    static void periodo(Driver& d, const QString& de, const QString& ate) {
        d.clica(QStringLiteral("cbfiltrar_emissao"));
        d.digita(QStringLiteral("edtdata_inicial"), de);
        d.digita(QStringLiteral("edtdata_final"), ate);
    }
    // Toggles the box just as periodo() does. Return confirms the code, and that is what makes the
    // window look up and show the customer's name.
    static void cliente(Driver& d, const QString& codigo) {
        d.clica(QStringLiteral("cbfiltrar_cliente"));
        d.digita(QStringLiteral("edtcliente"), codigo);
        d.tecla(Qt::Key_Return);
    }
    // "Gerar" with the three questions answered in order; each message between takes its OK.
    static QStringList gera(Driver& d, std::deque<bool> respostas) {
        // One entry is used per dialog, plain notices included. {true, true, false, false} means:
        // yes to the XML, OK to the success notice, no to the PDFs, no to the mail. When a step
        // shows no notice, the following answers move up by one. Assigning the queue also discards
        // leftovers from an earlier run.
        messages().answers = std::move(respostas);
        d.clica(QStringLiteral("btngerar"));
        return mensagens();
    }

    // Company 1 gets the folder Empresa_001 below the site folder; the export's folders and
    // archives are expected directly in it.
    QString pastaEmpresa() const { return site_ + QStringLiteral("/Empresa_001"); }
    // Messages are recorded as title, colon and text. Questions carry the title "Confirmação" and
    // notices "Atenção", so comparing the lists checks the kind of dialog as well as its wording.
    static QString pergunta(const char* texto) {
        return QStringLiteral("Confirmação: ") + QString::fromUtf8(texto);
    }
    static QString perguntaXml() { return pergunta("Deseja exportar os arquivos XML?"); }
    static QString perguntaPdf() { return pergunta("Deseja gerar os arquivos PDFs?"); }
    static QString perguntaEmail() {
        return pergunta("Deseja enviar um e-mail dos arquivos XML compactados?");
    }

    QTemporaryDir dados_;  // the server data folder the components saved into
    // Owns the parent directory of site_ and removes whatever an export left there.
    QTemporaryDir site_dir_;
    QString site_;
    // Holds the global data folder as it was before this test.
    QString servidor_anterior_;
};

// Covers one complete NF-e run: which notes are chosen, how the folder is named, where copies go,
// what the archive holds, and that a second run replaces the first one's copies.
TEST_F(ExportacaoNfeTest, PeriodAndCustomerNameTheFolderWithAMonthFolderPerKeyAndExactCopies) {
    const QString k1 = chave("2003", "55", 1), k2 = chave("2002", "55", 2),
                  k3 = chave("2003", "55", 3), k4 = chave("2003", "55", 4),
                  k5 = chave("2004", "55", 5), k6 = chave("2003", "55", 6);
    // Emitted in March with a February key (a contingency issued before): its key names its folder.
    const QString a1 = nfe(1, 25, "PR", QDate(2020, 3, 1), "NFE Autorizada", k1);
    // Notes 1 and 2 sit on the first and last day of the period, so both ends are shown to be
    // included. Note 2 also shows that cancelled notes are exported.
    const QString a2 = nfe(2, 25, "PR", QDate(2020, 3, 31), "NFE Cancelada", k2);
    nfe(3, 26, "PR", QDate(2020, 3, 10), "NFE Autorizada", k3);             // another customer
    nfe(4, 25, "PR", QDate(2020, 3, 10), "NFE Pendente", k4);               // not sent
    nfe(5, 25, "PR", QDate(2020, 4, 1), "NFE Autorizada", k5);              // after the period
    nfe(6, 25, "PR", QDate(2020, 3, 15), "NFE Inutilizada", k6, 1, false);  // no stored file
    // Its name stored in capitals: found as the component saved it, copied under the stored name.
    const QString k7 = chave("2003", "55", 7);
    // The path is taken before the update, so a7 keeps the lower-case name the file really has on
    // disk.
    const QString a7 = nfe(7, 25, "PR", QDate(2020, 3, 20), "NFE Autorizada", k7);
    // UPPER leaves the digits alone and turns "-nfe.xml" into "-NFE.XML". The row and the disk now
    // differ in case, which matters on a case-sensitive file system.
    executa(
        "UPDATE MOV_NOTA_FISCAL_VENDA SET IDENTIFICACAO_ARQUIVO_XML_NFE = "
        "UPPER(IDENTIFICACAO_ARQUIVO_XML_NFE) WHERE NUMERO = 7");
    auto j = abreJanela();
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_emissao"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtdata_inicial")));
    d.clica(QStringLiteral("cbfiltrar_emissao"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    // A second click unticks the box again, so that the click inside periodo() ticks it.
    d.clica(QStringLiteral("cbfiltrar_emissao"));
    periodo(d, QStringLiteral("01/03/2020"), QStringLiteral("31/03/2020"));
    cliente(d, QStringLiteral("25"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE VINTE E CINCO"));
    // Filled and then cleared: neither a filter nor part of the folder's name.
    d.clica(QStringLiteral("cbfiltrar_lote"));
    d.digita(QStringLiteral("edtlote"), QStringLiteral("77"));
    d.clica(QStringLiteral("cbfiltrar_lote"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtlote")));

    // The slashes of the dates become underscores, and the parts follow the order period, then
    // customer. Batch 77 must not appear, because its box was unticked before "Gerar".
    const QString pasta =
        pastaEmpresa() + QStringLiteral("/NFe_01_03_2020_a_31_03_2020_cliente_25");
    const QString zip = pasta + QStringLiteral(".zip");
    EXPECT_EQ(gera(d, {true, true, false, false}),
              (QStringList{perguntaXml(),
                           QStringLiteral("Atenção: Os arquivos XML das Notas Fiscais Eletrônicas "
                                          "foram salvos com sucesso\rem: ") +
                               zip,
                           perguntaPdf(), perguntaEmail()}));
    // Copies go under the month of the key, so k2 lands in 202002 although it was emitted on 31
    // March.
    const QString n1 = QStringLiteral("202003/") + k1 + QStringLiteral("-nfe.xml");
    const QString n2 = QStringLiteral("202002/") + k2 + QStringLiteral("-nfe.xml");
    const QString n7 = QStringLiteral("202003/") + k7 + QStringLiteral("-NFE.XML");
    // An exact match also proves the absences: notes 3, 4 and 5 were filtered out, and note 6 had
    // no file to copy. The message list above shows that the missing file raised no notice.
    EXPECT_EQ(arvore(pasta), (QStringList{n2, n1, n7}));
    EXPECT_EQ(sha256(pasta + QLatin1Char('/') + n1), sha256(a1));
    EXPECT_EQ(sha256(pasta + QLatin1Char('/') + n7), sha256(a7));
    EXPECT_EQ(sha256(pasta + QLatin1Char('/') + n2), sha256(a2));
    // sha256() returns an empty text on failure, so the comparisons above would pass if both sides
    // failed. A non-empty digest for a1 rules that out for the first of them.
    EXPECT_FALSE(sha256(a1).isEmpty());
    // The archive holds entries for the month folders as well as the files, with paths relative to
    // the export folder, whose own name does not appear.
    EXPECT_EQ(lista_zip(zip),
              (QStringList{QStringLiteral("202002/"), n2, QStringLiteral("202003/"), n1, n7}));
    QTemporaryDir extraida;
    // A listing proves only the names, so the archive is also unpacked to compare the bytes of one
    // document.
    executa_programa(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("zipfile"),
                                                 QStringLiteral("-e"), zip, extraida.path()});
    EXPECT_EQ(sha256(extraida.filePath(n1)), sha256(a1));
    // No other kind had documents: no folder of theirs, and "Gerar" ends with "Limpar".
    EXPECT_EQ(QDir(pastaEmpresa()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QFileInfo(pasta).fileName(), QFileInfo(zip).fileName()}));
    EXPECT_TRUE(d.texto(QStringLiteral("edtcliente")).isEmpty());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtdata_inicial")));

    // Again with the same filters: the folder is reused and the copies overwritten.
    grava(a1, le(a1) + "<!-- nova -->");
    // The finished run cleared the form, so the boxes are unticked again and the helpers can tick
    // them.
    periodo(d, QStringLiteral("01/03/2020"), QStringLiteral("31/03/2020"));
    cliente(d, QStringLiteral("25"));
    gera(d, {true, true, false, false});
    // The source was changed after the first export, so its digest is new; a stale copy left from
    // the first run would fail here.
    EXPECT_EQ(sha256(pasta + QLatin1Char('/') + n1), sha256(a1));
    EXPECT_EQ(arvore(pasta), (QStringList{n2, n1, n7}));
}

// Runs the NF-e filters other than period and customer one at a time, and checks which of them
// also reach the CT-e.
TEST_F(ExportacaoNfeTest, StateBatchAndNumbersNarrowTheNfeAndNameTheFolder) {
    const QString k1 = chave("2003", "55", 150), k2 = chave("2003", "55", 151),
                  k3 = chave("2003", "55", 152);
    // The three notes overlap on purpose: 150 and 151 share batch 7, 151 alone is from SC, and 152
    // alone has batch 8. A filter that is ignored or misapplied picks a different set.
    nfe(150, 25, "PR", QDate(2020, 3, 2), "NFE Autorizada", k1, 7);
    nfe(151, 26, "SC", QDate(2020, 3, 3), "NFE Autorizada", k2, 7);
    nfe(152, 25, "PR", QDate(2020, 3, 4), "NFE Autorizada", k3, 8);
    const QString kc = chave("2003", "57", 9);
    cte(9, QDateTime(QDate(2020, 3, 4), QTime(10, 0)), "CTE Autorizada", kc);
    // One filter setting, the ending it should add to the folder name, and the keys of the notes
    // expected there, in sorted order.
    struct Caso {
        std::function<void(Driver&)> filtra;
        const char* sufixo;
        QStringList notas;
    };
    // Returns a step to run later on a given window. The captured pointers refer to string
    // literals, which live for the whole program, so copying the pointers is enough.
    const auto numeros = [](const char* de, const char* ate) {
        return [=](Driver& d) {
            d.clica(QStringLiteral("cbfiltrar_numero"));
            d.digita(QStringLiteral("edtnumero_inicial"), QString::fromLatin1(de));
            d.digita(QStringLiteral("edtnumero_final"), QString::fromLatin1(ate));
        };
    };
    // The state adds nothing to the folder name, hence the empty ending. A first number alone
    // selects that single note, while 151 to 152 includes both ends. The state case must stay
    // first, because it is run again through casos[0] after the loop.
    const Caso casos[] = {
        {[](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_estado"));
             EXPECT_EQ(d.focado(), QStringLiteral("cbestado"));
             d.controle<QComboBox>(QStringLiteral("cbestado"))
                 ->setCurrentText(QStringLiteral("SC"));
         },
         "",
         {k2}},
        {[](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_lote"));
             d.digita(QStringLiteral("edtlote"), QStringLiteral("7"));
         },
         "_lote_7",
         {k1, k2}},
        {numeros("150", ""), "_numero_150", {k1}},
        {numeros("151", "152"), "_numero_151_a_152", {k2, k3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sufixo);
        // Clears what the previous case wrote, so the files found below come from this run.
        QDir(pastaEmpresa()).removeRecursively();
        auto j = abreJanela();
        Driver d(j.get());
        c.filtra(d);
        gera(d, {true, true, false, false});
        QStringList esperado;
        for (const QString& k : c.notas) {
            esperado << QStringLiteral("202003/") + k + QStringLiteral("-nfe.xml");
        }
        // Equality also fails when a note that should have been filtered out is present.
        EXPECT_EQ(arvore(pastaEmpresa() + QStringLiteral("/NFe") + QLatin1String(c.sufixo)),
                  esperado);
    }
    // The numbers narrow the CT-e too; the state narrows the NF-e only.
    EXPECT_EQ(arvore(pastaEmpresa() + QStringLiteral("/CTe_numero_151_a_152")), QStringList());
    // The check above read the output left by the loop's last case, where CT-e 9 lies outside 151
    // to 152, so the folder may be cleared only after it. The state case then runs again to look
    // at the CT-e side.
    QDir(pastaEmpresa()).removeRecursively();
    auto j = abreJanela();
    Driver d(j.get());
    // The state SC leaves NF-e 151 alone, yet the CT-e is still exported. Its copy goes to a
    // folder named after its status instead of a month.
    casos[0].filtra(d);
    gera(d, {true, true, false, false});
    EXPECT_EQ(arvore(pastaEmpresa() + QStringLiteral("/CTe")),
              QStringList{QStringLiteral("Autorizada/") + kc + QStringLiteral("-cte.xml")});
}

TEST_F(ExportacaoNfeTest, FiltersAreCheckedBeforeAnythingIsMadeWithTheFocusOnTheFieldAtFault) {
    // This note would be exported if a check let its filter through, so finding no site folder
    // afterwards means that the run was stopped.
    nfe(150, 25, "PR", QDate(2020, 3, 2), "NFE Autorizada", chave("2003", "55", 150));
    // How to fill the form, the one notice expected from it, and the control that should have the
    // focus afterwards.
    struct Caso {
        std::function<void(Driver&)> preenche;
        const char* mensagem;
        const char* foco;
    };
    const auto datas = [](const char* ini, const char* fim) {
        return [=](Driver& d) { periodo(d, QString::fromUtf8(ini), QString::fromUtf8(fim)); };
    };
    // Ticks a box and types into its field. A null value skips the typing, which leaves the filter
    // switched on but empty.
    const auto campo = [](const char* caixa, const char* nome, const char* valor) {
        return [=](Driver& d) {
            d.clica(QLatin1String(caixa));
            if (valor != nullptr) {
                d.digita(QLatin1String(nome), QString::fromUtf8(valor));
            }
        };
    };
    const auto numeros = [](const char* de, const char* ate) {
        return [=](Driver& d) {
            d.clica(QStringLiteral("cbfiltrar_numero"));
            d.digita(QStringLiteral("edtnumero_inicial"), QString::fromLatin1(de));
            d.digita(QStringLiteral("edtnumero_final"), QString::fromLatin1(ate));
        };
    };
    // The order of the checks shows in the cases: with both dates blank, or with 31/02/2020 and no
    // final date, the initial date is the one reported. 31/02/2020 is well formed but no real day.
    // Some values hide a letter among digits, such as "3o" and "15l". Numbers 151 to 150 put the
    // focus on the first field, while 150 to 150 puts it on the second.
    const Caso casos[] = {
        {[](Driver&) {}, "Você deve informar pelo menos uma opção de filtro. Verifique...",
         "cbfiltrar_emissao"},
        {datas("", ""), "Data inicial não informada. Verifique...", "edtdata_inicial"},
        {datas("31/02/2020", ""), "Data inicial inválida. Verifique...", "edtdata_inicial"},
        {datas("01/03/2020", "1/3o/2020"), "Data final inválida. Verifique...", "edtdata_final"},
        {datas("02/03/2020", "01/03/2020"),
         "A data inicial não pode ser maior que a data final. Verifique...", "edtdata_inicial"},
        {campo("cbfiltrar_cliente", "edtcliente", nullptr), "Cliente não informado. Verifique...",
         "edtcliente"},
        {[](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_estado"));
             d.controle<QComboBox>(QStringLiteral("cbestado"))->setCurrentIndex(-1);
         },
         "Estado não informado. Verifique...", "cbestado"},
        {campo("cbfiltrar_lote", "edtlote", nullptr), "Lote não informado. Verifique...",
         "edtlote"},
        {numeros("", "150"), "Número inicial não informado. Verifique...", "edtnumero_inicial"},
        {numeros("151", "150"),
         "O número inicial não pode ser maior que o número final. Verifique...",
         "edtnumero_inicial"},
        // Refused here, before any folder exists, rather than halfway through the steps.
        {numeros("150", "150"),
         "O número final deve ser maior do que o número inicial! Verifique...", "edtnumero_final"},
        {campo("cbfiltrar_lote", "edtlote", "7' OR 1=1"), "Lote inválido. Verifique...", "edtlote"},
        {numeros("150x", ""), "Número inicial inválido. Verifique...", "edtnumero_inicial"},
        {numeros("150", "15l"), "Número final inválido. Verifique...", "edtnumero_final"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A new window per case, so boxes ticked for one case don't carry over into the next.
        auto j = abreJanela();
        Driver d(j.get());
        c.preenche(d);
        // Three positive answers are ready, so a filter that slipped through would go on to the
        // questions and make this list longer than one notice.
        EXPECT_EQ(gera(d, {true, true, true}),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(c.foco));
        EXPECT_FALSE(QDir(site_).exists());
    }
    // Letters never reach the customer's code.
    auto j = abreJanela();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // The field drops everything but digits as it is typed: 2, 1, 1 and 5 remain from this text.
    // The batch and number fields differ, as they accept the characters and are refused at
    // "Gerar".
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("2' OR 1=1 5"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("2115"));
}

// Shows that a failure to create the folder ends the whole action, not just the XML step.
TEST_F(ExportacaoNfeTest, AnExportFolderThatCannotBeMadeEndsTheActionWithTheSupportContact) {
    nfe(1, 25, "PR", QDate(2020, 3, 2), "NFE Autorizada", chave("2003", "55", 1));
    executa("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '' WHERE CADASTRO = 1");
    dm->qryempresa.refresh();
    auto j = abreJanela();
    Driver d(j.get());
    periodo(d, QStringLiteral("01/03/2020"), QStringLiteral("31/03/2020"));
    // The contact details are read from the same dataset instead of being written out, so the test
    // doesn't depend on the values the database holds.
    const QString fone = dm->qrysoftware_house.fieldByName("FONE").asString();
    const QString email = dm->qrysoftware_house.fieldByName("EMAIL").asString();
    // Two of the three answers are used, one for the question and one for the notice. No question
    // about PDFs or mail follows.
    EXPECT_EQ(gera(d, {true, true, true}),
              (QStringList{perguntaXml(),
                           QStringLiteral("Atenção: O Sistema não Conseguiu Criar a Pasta ") +
                               QStringLiteral("\r\rEntre em Contato com o Suporte Técnico: ") +
                               fone + QStringLiteral("\rEndereço de E-mail: ") + email}));
    // The action ended there: the filters stay.
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_inicial")), QStringLiteral("01/03/2020"));
}

// Covers a run in which the filters match no document but the user still asks for the mail.
TEST_F(ExportacaoNfeTest, AMailWithoutArchivesGoesWithTheBareSubjectAndNoAttachment) {
    net::teste::ServidorSmtp srv;
    // Points the mail account in the database at the loopback server, so it must run before the
    // window sends anything.
    net::teste::contaEmailNoServidor(banco(), srv);
    nfe(1, 25, "PR", QDate(2020, 3, 2), "NFE Autorizada", chave("2003", "55", 1));
    auto j = abreJanela();
    Driver d(j.get());
    // The note is from March and the period is April, so nothing matches.
    periodo(d, QStringLiteral("01/04/2020"), QStringLiteral("30/04/2020"));
    const QStringList m = gera(d, {true, true, true});
    // Stops the test before the first three entries are compared. Whatever is shown after the mail
    // question is not checked here.
    ASSERT_GE(m.size(), 3);
    // The three questions follow one another directly: a step that finds no documents shows no
    // notice, so each answer in the queue meets a question.
    EXPECT_EQ(m.mid(0, 3), (QStringList{perguntaXml(), perguntaPdf(), perguntaEmail()}));
    EXPECT_FALSE(QDir(site_).exists());
    const auto msgs = srv.Eventos(QStringLiteral("mensagem"));
    ASSERT_EQ(msgs.size(), 1u);
    const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(msgs[0]["arquivo"].toString());
    // The subject is a fixed beginning followed by the kinds of document attached. With none
    // attached it ends right after "de ", trailing blank included.
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Arquivos XML de "));
    // The single part is the body. On failure the whole decoded message is printed.
    EXPECT_EQ(msg["partes"].toArray().size(), 1) << QJsonDocument(msg).toJson().toStdString();
}

// Runs the three steps for the three kinds of document together, and follows the results from the
// stored XML to the attachments received.
TEST_F(ExportacaoNfeTest, EveryKindGoesToItsFoldersWithItsPdfsAndTheFourArchivesAreMailed) {
    net::teste::ServidorSmtp srv;
    net::teste::contaEmailNoServidor(banco(), srv);
    // The model digits tell the kinds apart: 55 for NF-e, 57 for CT-e and 58 for MDF-e. The
    // numbers may repeat between CT-e and MDF-e because the model keeps their keys distinct.
    const QString kn = chave("2003", "55", 10), kx = chave("2003", "55", 11);
    const QString ka = chave("2003", "57", 1), kc = chave("2003", "57", 2),
                  ki = chave("2003", "57", 3);
    const QString ma = chave("2003", "58", 1), mc = chave("2003", "58", 2),
                  me = chave("2003", "58", 3);
    nfe(10, 25, "PR", QDate(2020, 3, 5), "NFE Autorizada", kn);
    nfe(11, 26, "PR", QDate(2020, 3, 5), "NFE Autorizada", kx);  // another customer
    // One minute before the period ends. These rows carry a time, so a final bound taken as 31
    // March at midnight would lose them. CT-e 4, at 00:00 on 1 April, must stay out.
    const QDateTime marco(QDate(2020, 3, 31), QTime(23, 59));
    const QString ca = cte(1, marco, "CTE Autorizada", ka);
    const QString cc = cte(2, marco, "CTE Cancelada", kc);
    const QString ci = cte(3, marco, "CTE Inutilizada", ki);
    cte(4, QDateTime(QDate(2020, 4, 1), QTime(0, 0)), "CTE Autorizada", chave("2004", "57", 4));
    const QString xa = mdfe(1, marco, "MDFE Autorizado", ma);
    const QString xc = mdfe(2, marco, "MDFE Cancelado", mc);
    const QString xe = mdfe(3, marco, "MDFE Encerrado", me);
    // The mail's signature ends with the user's department, so department 3 is created or renamed
    // and user 1 is assigned to it.
    executa(
        "UPDATE OR INSERT INTO CAD_DEPARTAMENTO_EMPRESA (CADASTRO, DESCRICAO) "
        "VALUES (3, 'CONTABILIDADE') MATCHING (CADASTRO)");
    executa("UPDATE CAD_USUARIO_SISTEMA SET DEPARTAMENTO_EMPRESA = 3 WHERE CADASTRO = 1");
    fiscal::ComponentesFiscais& k = fiscal::componentes_fiscais();
    // The printing components are shared, and the export changes their PDF settings while it
    // works. This flag is set to a known value, and the paths are noted before "Gerar", so that
    // the end of the test can tell whether they were put back.
    k.ZxNFeDANFeRL1.UsaSeparadorPathPDF = true;
    const bool separador = k.ZxNFeDANFeRL1.UsaSeparadorPathPDF;
    const QString pasta_danfe = k.ZxNFeDANFeRL1.PathPDF();
    const QString pasta_dacte = k.ZxCTeDACTeRL1.PathPDF();
    auto j = abreJanela();
    Driver d(j.get());
    periodo(d, QStringLiteral("01/03/2020"), QStringLiteral("31/03/2020"));
    cliente(d, QStringLiteral("25"));
    const QString sufixo = QStringLiteral("_01_03_2020_a_31_03_2020");
    // The customer appears in the names for the NF-e and the PDFs but not in those for the CT-e
    // and MDF-e, which that filter doesn't narrow.
    const QString pn =
        pastaEmpresa() + QStringLiteral("/NFe") + sufixo + QStringLiteral("_cliente_25");
    const QString pc = pastaEmpresa() + QStringLiteral("/CTe") + sufixo;
    const QString pm = pastaEmpresa() + QStringLiteral("/MDFe") + sufixo;
    const QString pp =
        pastaEmpresa() + QStringLiteral("/PDFs") + sufixo + QStringLiteral("_cliente_25");
    const QString zip = QStringLiteral(".zip");
    // Each answer is yes, so the XML, PDF and mail steps all run. The XML step reports its three
    // archives in one notice, while the PDF step shows one notice per kind.
    const QStringList m = gera(d, {true, true, true, true, true, true, true});
    EXPECT_EQ(m,
              (QStringList{
                  perguntaXml(),
                  QStringLiteral("Atenção: Os arquivos XML das Notas Fiscais Eletrônicas foram "
                                 "salvos com sucesso\rem: ") +
                      pn + zip +
                      QStringLiteral("\rOs arquivos XML dos Conhecimentos de Transporte foram "
                                     "salvos com\rsucesso em: ") +
                      pc + zip +
                      QStringLiteral("\rOs arquivos XML dos Manifestos de Documentos Fiscais "
                                     "foram salvos com\rsucesso em: ") +
                      pm + zip,
                  perguntaPdf(),
                  QStringLiteral("Atenção: Os arquivos PDF das Notas Fiscais Eletrônicas foram "
                                 "salvos com sucesso em: ") +
                      pp,
                  QStringLiteral("Atenção: Os arquivos PDF dos Conhecimentos de Transporte "
                                 "Eletrônico foram salvos com sucesso em: ") +
                      pp,
                  QStringLiteral("Atenção: Os arquivos PDF dos Manifestos de Documentos Fiscais "
                                 "Eletrônicos foram salvos com sucesso em: ") +
                      pp,
                  perguntaEmail(), QStringLiteral("Atenção: O E-mail foi Enviado com Sucesso.")}))
        << m.join(QLatin1Char('\n')).toStdString();
    // The customer narrows the NF-e only; CT-e and MDF-e go by status.
    EXPECT_EQ(arvore(pn), QStringList{QStringLiteral("202003/") + kn + QStringLiteral("-nfe.xml")});
    // One subfolder per status. The voided CT-e is included too, although its status differs from
    // the authorised and cancelled ones.
    EXPECT_EQ(arvore(pc),
              (QStringList{QStringLiteral("Autorizada/") + ka + QStringLiteral("-cte.xml"),
                           QStringLiteral("Cancelada/") + kc + QStringLiteral("-cte.xml"),
                           QStringLiteral("Inutilizada/") + ki + QStringLiteral("-cte.xml")}));
    EXPECT_EQ(arvore(pm),
              (QStringList{QStringLiteral("Autorizado/") + ma + QStringLiteral("-mdfe.xml"),
                           QStringLiteral("Cancelado/") + mc + QStringLiteral("-mdfe.xml"),
                           QStringLiteral("Encerrado/") + me + QStringLiteral("-mdfe.xml")}));
    // One CT-e and one MDF-e are compared byte for byte by digest; the rest of these two kinds are
    // checked by name and place.
    for (const auto& [copia, original] :
         {std::pair{pc + QStringLiteral("/Cancelada/") + kc + QStringLiteral("-cte.xml"), cc},
          std::pair{pm + QStringLiteral("/Encerrado/") + me + QStringLiteral("-mdfe.xml"), xe}}) {
        EXPECT_EQ(sha256(copia), sha256(original));
    }
    EXPECT_EQ(lista_zip(pc + zip),
              (QStringList{QStringLiteral("Autorizada/"),
                           QStringLiteral("Autorizada/") + ka + QStringLiteral("-cte.xml"),
                           QStringLiteral("Cancelada/"),
                           QStringLiteral("Cancelada/") + kc + QStringLiteral("-cte.xml"),
                           QStringLiteral("Inutilizada/"),
                           QStringLiteral("Inutilizada/") + ki + QStringLiteral("-cte.xml")}));

    // The PDFs: the DANFE in its month folder, a DACTE per CT-e, a DAMDFE per manifest but the
    // closed one.
    const QString pdf_nfe = QStringLiteral("202003/") + kn + QStringLiteral("-nfe.pdf");
    // The PDFs of the three kinds share one folder. Only the NF-e keeps its month folder there;
    // the others lie at the top, told apart by key and ending.
    const QStringList pdfs = arvore(pp);
    QStringList esperados{pdf_nfe,
                          ka + QStringLiteral("-cte.pdf"),
                          kc + QStringLiteral("-cte.pdf"),
                          ki + QStringLiteral("-cte.pdf"),
                          ma + QStringLiteral("-mdfe.pdf"),
                          mc + QStringLiteral("-mdfe.pdf")};
    // arvore() returns sorted names, so the expected list has to be sorted as well before
    // comparing.
    esperados.sort();
    EXPECT_EQ(pdfs, esperados);
    // Splits a key the way the printed page shows it, in blocks of four with a blank between. A
    // key beginning 41200311 becomes "4120 0311", and 44 digits make eleven blocks. The test on i
    // keeps a blank from being put before the first.
    const auto agrupada = [](const QString& c) {
        QString r;
        for (int i = 0; i < c.size(); i += 4) {
            r += (i ? QStringLiteral(" ") : QString()) + c.mid(i, 4);
        }
        return r;
    };
    // Finding its own key in the text shows that the PDF was printed from this document and isn't
    // merely a file with the right name.
    EXPECT_TRUE(report::testing::pdfText(pp + QLatin1Char('/') + pdf_nfe).contains(agrupada(kn)));
    EXPECT_TRUE(report::testing::pdfText(pp + QLatin1Char('/') + ma + QStringLiteral("-mdfe.pdf"))
                    .contains(agrupada(ma)));
    // The layouts' folders are theirs again.
    EXPECT_EQ(k.ZxNFeDANFeRL1.UsaSeparadorPathPDF, separador);
    EXPECT_EQ(k.ZxNFeDANFeRL1.PathPDF(), pasta_danfe);
    EXPECT_EQ(k.ZxCTeDACTeRL1.PathPDF(), pasta_dacte);

    // The mail: the four archives, the subject and kind naming them, the company's signature.
    const auto msgs = srv.Eventos(QStringLiteral("mensagem"));
    // A fatal check, because the lines below index the first message.
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0]["para"].toArray(), QJsonArray{QStringLiteral("contador@teste.local")});
    const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(msgs[0]["arquivo"].toString());
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Arquivos XML/PDF de NF-e/CT-e/MDF-e"));
    const QJsonArray partes = msg["partes"].toArray();
    // One body and four archives. The indexing of the parts below depends on this count.
    ASSERT_EQ(partes.size(), 5) << QJsonDocument(msg).toJson().toStdString();
    QString corpo = partes[0].toObject()["texto"].toString();
    // Mail text uses CR LF line ends; dropping the CR lets the body be compared with plain line
    // feeds.
    corpo.remove(QLatin1Char('\r'));
    const QString usuario =
        linhas(QStringLiteral("SELECT NOME FROM CAD_USUARIO_SISTEMA WHERE CADASTRO = 1")).value(0);
    // The address block comes from the company row written in SetUp, and the last two lines from
    // the user and the department assigned above.
    EXPECT_EQ(corpo,
              QStringLiteral(
                  "Segue Anexo os Arquivos XML de Saída.\n\nSAUDAÇÕES\n\n"
                  "MERCADO BOM PRECO LTDA\nRUA DAS FLORES, 120\nCENTRO\n"
                  "87000-000 - MARINGA - PR\nFone..: (44)3000-1000  Fax..: (44)3000-1001\n\n") +
                  usuario + QStringLiteral("\nCONTABILIDADE\n"));
    // The order matters: attachment i + 1 is compared with archive i, as part 0 is the body.
    const QString arquivos[] = {pn + zip, pc + zip, pm + zip, pp + zip};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject anexo = partes[i + 1].toObject();
        EXPECT_EQ(anexo["arquivo"].toString(), QFileInfo(arquivos[i]).fileName());
        // The digest of the received attachment is compared with that of the archive on disk, so
        // damage in encoding or transfer would show.
        EXPECT_EQ(anexo["md5"].toString(),
                  QString::fromLatin1(
                      QCryptographicHash::hash(le(arquivos[i]), QCryptographicHash::Md5).toHex()));
    }
}

// Checks that a failed archive is reported, that the action goes on to the next questions, and
// that nothing is attached for it.
TEST_F(ExportacaoNfeTest, AnArchiveThatCannotBeWrittenIsToldAndNotMailed) {
    net::teste::ServidorSmtp srv;
    net::teste::contaEmailNoServidor(banco(), srv);
    nfe(1, 25, "PR", QDate(2020, 3, 2), "NFE Autorizada", chave("2003", "55", 1));
    const QString zip = pastaEmpresa() + QStringLiteral("/NFe_numero_1.zip");
    // A folder where the archive should go: no file can be written there.
    ASSERT_TRUE(QDir().mkpath(zip));
    auto j = abreJanela();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_numero"));
    d.digita(QStringLiteral("edtnumero_inicial"), QStringLiteral("1"));
    // In order: yes to the XML, OK to the failure notice, no to the PDFs, yes to the mail, and OK
    // to whatever closes the sending.
    const QStringList m = gera(d, {true, true, false, true, true});
    ASSERT_GE(m.size(), 4);
    EXPECT_EQ(m.mid(0, 4),
              (QStringList{perguntaXml(),
                           QStringLiteral("Atenção: O Sistema não Conseguiu Gerar o Arquivo "
                                          "Compactado ") +
                               zip + QStringLiteral(". Verifique..."),
                           perguntaPdf(), perguntaEmail()}));
    const auto msgs = srv.Eventos(QStringLiteral("mensagem"));
    ASSERT_EQ(msgs.size(), 1u);
    const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(msgs[0]["arquivo"].toString());
    // The mail still goes out, but names no kind and has the body as its single part, just as when
    // no document was found.
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Arquivos XML de "));
    EXPECT_EQ(msg["partes"].toArray().size(), 1);
}

// Two runs in the same window: the first makes an archive, and the second sends mail without
// exporting.
TEST_F(ExportacaoNfeTest, AMailWithoutTheXmlStepCarriesTheArchiveOfAnEarlierRun) {
    net::teste::ServidorSmtp srv;
    net::teste::contaEmailNoServidor(banco(), srv);
    nfe(1, 25, "PR", QDate(2020, 3, 2), "NFE Autorizada", chave("2003", "55", 1));
    auto j = abreJanela();
    Driver d(j.get());
    periodo(d, QStringLiteral("01/03/2020"), QStringLiteral("31/03/2020"));
    gera(d, {true, true, false, false});
    const QString zip = pastaEmpresa() + QStringLiteral("/NFe_01_03_2020_a_31_03_2020.zip");
    // Without this archive the second half would prove nothing, so the test stops here if it is
    // missing.
    ASSERT_TRUE(QFileInfo(zip).isFile());
    // Another period, nothing exported this time: the earlier archive still goes.
    periodo(d, QStringLiteral("01/05/2020"), QStringLiteral("31/05/2020"));
    // No to the XML, no to the PDFs, yes to the mail, and one answer for the notice after it.
    gera(d, {false, false, true, true});
    const auto msgs = srv.Eventos(QStringLiteral("mensagem"));
    ASSERT_EQ(msgs.size(), 1u);
    const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(msgs[0]["arquivo"].toString());
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Arquivos XML de NF-e"));
    const QJsonArray partes = msg["partes"].toArray();
    ASSERT_EQ(partes.size(), 2);
    // The attachment is the March archive although the filters now say May, so the attached file
    // follows the earlier export and not the current period.
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), QFileInfo(zip).fileName());
}

// Goes through the ways to choose a customer: F4 in either field, the button, and typing a code.
TEST_F(ExportacaoNfeTest, TheCustomerComesFromTheLookupOrItsCodeAndAnUnknownCodeEmptiesBoth) {
    // Takes the place of the person lookup and hands back code 25. It counts its openings and
    // keeps the text passed to it, so the test needs no real lookup window.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 25);
    auto j = abreJanela();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("25"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE VINTE E CINCO"));
    // Customers, suppliers and agreements are offered; the window's caption is back after it.
    EXPECT_TRUE(consulta_clientes && consulta_fornecedores && consulta_convenios);
    // The lookup's choices are global flags, so those for other kinds of people are checked to be
    // off as well.
    EXPECT_FALSE(consulta_vendedores || consulta_funcionarios || consulta_transportadoras);
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Exportação das Notas Fiscais Eletrônicas"));
    d.clica(QStringLiteral("sbcliente"));
    EXPECT_EQ(consulta.aberturas, 2);
    // With a customer already shown, the lookup is opened with that name as its starting text.
    EXPECT_EQ(consulta.texto_recebido, QStringLiteral("CLIENTE VINTE E CINCO"));
    d.foca(QStringLiteral("edtnome_cliente"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 3);
    // Code 999 has no row in this test and 0 is the zero case; both empty the code and the name,
    // so no earlier customer's name stays beside a rejected code.
    for (const char* codigo : {"999", "0"}) {
        SCOPED_TRACE(codigo);
        d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(codigo));
        d.tecla(Qt::Key_Return);
        EXPECT_TRUE(d.texto(QStringLiteral("edtcliente")).isEmpty());
        EXPECT_TRUE(d.texto(QStringLiteral("edtnome_cliente")).isEmpty());
    }
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("26"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("OUTRO CLIENTE"));
    // A valid code moves the focus on to the lookup button.
    EXPECT_EQ(d.focado(), QStringLiteral("sbcliente"));
    // "Limpar" empties every field and hides them.
    d.clica(QStringLiteral("btnlimpar"));
    // The field is emptied as well as hidden, so ticking the box later doesn't bring back the old
    // code.
    EXPECT_TRUE(d.texto(QStringLiteral("edtcliente")).isEmpty());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcliente")));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_emissao"));
}

TEST_F(ExportacaoNfeTest, TheMenuEntryOpensTheWindowUnderItsCaption) {
    QString janela;
    bool disponivel = false;
    // The entry is found by its caption. If none matches, janela stays empty and disponivel false,
    // and the expectations after the loop fail.
    for (const EntradaMenu& e : arvore_menu()) {
        if (QString::fromUtf8(e.legenda) ==
            QStringLiteral("3.3.1.4 - Exportação das Notas Fiscais (NF-e)")) {
            janela = janela_entrada(e);
            disponivel = entrada_disponivel(e);
        }
    }
    // The entry's window name is put in lower case first, because kTela is written that way and
    // the comparison is case-sensitive.
    EXPECT_EQ(janela.toLower(), kTela);
    EXPECT_TRUE(disponivel);
    auto j = abreJanela();
    EXPECT_EQ(j->objectName(), kTela);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Exportação das Notas Fiscais Eletrônicas"));
    // Esc closes it, as "Sair" does.
    Driver d(j.get());
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
    // Assigning the new window destroys the old one. The first driver was built on that old window
    // and must not be used again, hence a second driver for the button.
    j = abreJanela();
    Driver s(j.get());
    s.clica(QStringLiteral("btnSair"));
    EXPECT_FALSE(j->isVisible());
}

}  // namespace exportacao_nfe_teste
}  // namespace zx::test
