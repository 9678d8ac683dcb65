// The CT-e OS management window against the authority simulator: the list of the taker's
// columns in one fixed order, the send that stores the processed document, the print walk
// writing one PDF per authorised CT-e OS, the query, cancellation and voiding of model 67, and
// the mail to the taker, which skips a taker without address and goes on.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_webservices.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/statement.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/net/simulador_teste.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/fixture_gerenciar_cte_os.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <fstream>

namespace zx::test {
namespace {

using namespace gerenciar_cte_os;
using fiscal::componentes_fiscais;
namespace cte = fiscal::cte;

// Exercises the window end to end: each test puts rows in MOV_CTE_OS, opens the window through
// janela, drives it with a Driver, and checks messages, stored columns and listed numbers. Replies
// to the window's questions are queued in messages().answers before the click that asks them, in
// the order asked. A bare call to mensagens() drops what was said so far, so that later checks by
// position or exact list see one action only. The authority simulator and the fiscal component
// keep state next to the database, which is why some checks read the component itself.
class GerenciarCTeOsTest : public GerenciarCTeOsBase {};

// The taker's columns newest first; the titles never reorder and a double click opens
// nothing; no stored-XML view; each filter's buttons as the CT-e list's; empty lists answer.
TEST_F(GerenciarCTeOsTest, TheListKeepsOneOrderAndTheCteButtons) {
    // The three authorised rows share one date, and their totals follow neither number order:
    // ascending by total gives 22, 23, 21 and descending gives 21, 23, 22. The expected 23, 22, 21
    // can therefore come only from the number, newest first. Row 24 is pending and must stay out
    // of the authorised list.
    for (const auto& [n, status, total] : {std::tuple{21, "CTE Autorizada", 300},
                                           {22, "CTE Autorizada", 100},
                                           {23, "CTE Autorizada", 200},
                                           {24, "CTE Pendente", 50}}) {
        executa(QStringLiteral("INSERT INTO MOV_CTE_OS (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
                               "TOMADOR, NOME_TOMADOR, "
                               "FONE_TOMADOR, TOTAL) VALUES (1, 3, %1, '2024-03-15', '%2', 610, "
                               "'VIACAO PAULISTA LTDA', "
                               "'(11) 3333-4444', %3)")
                    .arg(n)
                    .arg(QLatin1String(status))
                    .arg(total)
                    .toStdString());
    }
    auto j = janela();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(),
              QStringLiteral("Gerenciamento dos Conhecimentos de Transporte Eletrônico (CTe OS)"));
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_gerada"))->isChecked());
    EXPECT_EQ(j->findChild<QPushButton*>(QStringLiteral("btnvisualizar_xml")), nullptr);
    d.tecla(Qt::Key_F9);
    // Whatever the empty filter said is dropped here, because the check after the click compares
    // the whole message list and expects one entry.
    mensagens();
    // This filter leaves the send button disabled, as the table further down states, and a
    // disabled button ignores clicks. Enabling it by hand lets the click reach the handler's own
    // answer for an empty list.
    d.controle<QPushButton>(QStringLiteral("btnenviar"))->setEnabled(true);
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: Não Existem Conhecimentos de Transporte a serem Enviados. Verifique...")});
    // The grid has to hold the focus again once the notice is closed, so that the keyboard keeps
    // working on the list.
    EXPECT_EQ(d.focado(), kGradeCteOs);
    d.tecla(Qt::Key_F10);
    auto* g = d.controle<QTableView>(kGradeCteOs);
    QStringList titulos;
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        titulos << g->model()->headerData(c, Qt::Horizontal).toString();
    }
    // The whole title list is compared, so an added, missing or moved column fails here. The
    // checks below rely on these positions: 1 is the number, 2 the emission date, 4 the name and 6
    // the total.
    EXPECT_EQ(titulos,
              (QStringList{
                  QStringLiteral("Série"), QStringLiteral("Número"), QStringLiteral("Emissão"),
                  QStringLiteral("Código"), QStringLiteral("Razão Social / Nome do Destinatário"),
                  QStringLiteral("Fone"), QStringLiteral("Total"), QStringLiteral("Nº Lote")}));
    const QStringList ordem{QStringLiteral("23"), QStringLiteral("22"), QStringLiteral("21")};
    EXPECT_EQ(listados(d), ordem);
    EXPECT_EQ(textosColuna(g, 4).value(0), QStringLiteral("VIACAO PAULISTA LTDA"));
    // The header signal is emitted directly, so any sorting tied to it would run. A sort by total,
    // column 6, would show as 22 or 21 in first place instead of 23.
    for (int c : {1, 6, 2}) {
        Q_EMIT g->horizontalHeader()->sectionClicked(c);
        EXPECT_EQ(listados(d), ordem) << c;
    }
    // A current row is set first, so that an empty list of opened windows cannot be explained by
    // nothing being selected.
    g->setCurrentIndex(g->model()->index(1, 0));
    const QStringList abertas = comJanelas([&] {
        Q_EMIT g->doubleClicked(g->model()->index(1, 1));
        // Events are processed inside the capture, so a window opened through a queued call would
        // still be recorded.
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(abertas, QStringList());

    // Pairs a filter key with the buttons it must leave enabled. The names are separated by one
    // space and must follow the order of the button loop below, because the comparison is made on
    // the joined text.
    struct Estado {
        int tecla;
        const char* ligados;
    };
    // No row was inserted as "CTE Gerada", yet F8 expects the send button enabled: the buttons
    // follow the chosen filter, not the number of rows found.
    static const Estado kEstadosOs[] = {
        {Qt::Key_F7, "btninutilizar"},
        {Qt::Key_F8, "btnenviar btninutilizar btnconsultar"},
        {Qt::Key_F9, "btnconsultar"},
        {Qt::Key_F10, "btnimprimir btnvisualizar btnenviar_email btncancelar btnconsultar"},
        {Qt::Key_F11, "btnconsultar"},
        {Qt::Key_F12, "btnconsultar"},
    };
    for (const Estado& e : kEstadosOs) {
        SCOPED_TRACE(e.ligados);
        d.tecla(e.tecla);
        QStringList ligados;
        // All seven buttons are read for each filter, so one left enabled by the previous filter,
        // or by the setEnabled call above, also fails. For F8 the joined result must be "btnenviar
        // btninutilizar btnconsultar".
        for (const char* b : {"btnenviar", "btnimprimir", "btnvisualizar", "btnenviar_email",
                              "btncancelar", "btninutilizar", "btnconsultar"}) {
            if (d.habilitado(QString::fromLatin1(b))) {
                ligados << QString::fromLatin1(b);
            }
        }
        EXPECT_EQ(ligados.join(QLatin1Char(' ')), QString::fromLatin1(e.ligados));
    }
}

// The send run authorises each generated CT-e OS, stores its processed document (valid against
// procCTeOS) and goes on past a rejection; the print walk then writes and opens one PDF per
// authorised CT-e OS.
TEST_F(GerenciarCTeOsTest, TheSendStoresTheProcessedDocumentAndThePrintWalkWritesOnePdfEach) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    const QString c1 = conhecimentoOs(1, QStringLiteral("CTE Gerada"));
    const QString duplicado = conhecimentoOs(2, QStringLiteral("CTE Gerada"));
    const QString c3 = conhecimentoOs(3, QStringLiteral("CTE Gerada"), 2);
    // Authorising number 2 directly at the authority, before the window sends it, is what makes
    // its send come back as a duplicate. It sits between 3 and 1 in the list, so the run has to
    // get past it to reach 1.
    autorizaFora(duplicado);
    QStringList abertos;
    // The hook records each path instead of starting a viewer, and returns true to report the file
    // as opened. It holds a reference to the local list, so it may only be called while this test
    // is running.
    abridor_arquivo_desktop = [&](const QString& a) {
        abertos << a;
        return true;
    };
    auto j = janela();
    Driver d(j.get());
    ASSERT_EQ(listados(d),
              (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    // Sent, the rejection seen, printed.
    messages().answers = {true, true, true};
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(QLatin1Char('\n')).toStdString();
    // The question names lot 2, the one given to number 3, which is the first row listed. The run
    // still covers numbers 1 and 2.
    EXPECT_EQ(m[0], QStringLiteral("Confirmação: Desejas Realmente Enviar o(s) Conhecimento(s) de "
                                   "Transporte do Lote Nº 2 ?"));
    EXPECT_EQ(
        m[1],
        QStringLiteral(
            "Atenção: O Sistema Encontrou Problemas ao Enviar o Conhecimento de Transporte Nº 2. "
            "Verifique...\r\rMotivo..: Rejeição: Duplicidade de CT-e"));
    EXPECT_EQ(m[2], QStringLiteral("Confirmação: Envio concluído. Deseja imprimir os Conhecimentos "
                                   "de Transporte enviados?"));
    for (const int n : {1, 3}) {
        SCOPED_TRACE(n);
        // linha joins the selected columns with a bar. The protocol is checked by its length of 15
        // characters, not by its value.
        EXPECT_EQ(linha(n, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_CTE)"),
                  QStringList{QStringLiteral("CTE Autorizada|15")});
        const QStringList xml = linha(n, "ARQUIVO_XML_CTE");
        ASSERT_EQ(xml.size(), 1);
        // The tag is searched without its closing bracket, since attributes may follow the element
        // name.
        EXPECT_TRUE(xml[0].contains(QStringLiteral("<cteOSProc")))
            << xml[0].left(200).toStdString();
        EXPECT_EQ(invalidoPeloSchemaOs(xml[0], "procCTeOS_v3.00.xsd"), "");
    }
    // The rejected document keeps its status, so it remains among the generated ones.
    EXPECT_EQ(linha(2, "STATUS"), QStringList{QStringLiteral("CTE Gerada")});
    // One PDF per authorised CT-e OS, in the CT-e OS folder, each showing its own key.
    const QString pasta = fiscal::pasta_documentos_cte_os() + QLatin1Char('/');
    // The files open in list order, 3 before 1, and the rejected number 2 gets none.
    ASSERT_EQ(abertos, (QStringList{pasta + c3 + QStringLiteral("-cte.pdf"),
                                    pasta + c1 + QStringLiteral("-cte.pdf")}));
    for (const QString& chave : {c3, c1}) {
        QProcess texto;
        // The final "-" sends the extracted text to standard output, and -layout keeps the printed
        // arrangement, so the groups of the key stay together on their line.
        texto.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pasta + chave + QStringLiteral("-cte.pdf"),
                     QStringLiteral("-")});
        ASSERT_TRUE(aguardaFim(texto));
        QStringList grupos;
        // The 44 digits are cut at 0, 4, 8 and so on up to 40, giving eleven groups of four, which
        // the page must show separated by single spaces.
        for (int i = 0; i < 44; i += 4) {
            grupos << chave.mid(i, 4);
        }
        EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput())
                        .contains(grupos.join(QLatin1Char(' '))))
            << chave.toStdString();
    }
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_autorizada"))->isChecked());
    EXPECT_EQ(listados(d), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
}

// A reply lost after the authority authorised: the query stores the authorisation; the
// cancellation registers a valid event; a pending number is voided with model 67.
TEST_F(GerenciarCTeOsTest, QueryCancellationAndVoidingOfModel67) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    const QString chave = conhecimentoOs(4, QStringLiteral("CTE Gerada"));
    conhecimentoOs(5, QStringLiteral("CTE Pendente"));
    // The authority now knows this document while the local row still says "CTE Gerada", the state
    // a lost reply leaves behind.
    autorizaFora(chave);
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar"));
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral(
                "Confirmação: Desejas Realmente Consultar o Conhecimento de Transporte ?"),
            QStringLiteral("Atenção: O Conhecimento de Transporte Nº 4 foi Autorizada com Sucesso. "
                           "Verifique...\r\rRetorno da Resposta..: Autorizado o uso do CT-e")}));
    EXPECT_EQ(linha(4, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_CTE)"),
              QStringList{QStringLiteral("CTE Autorizada|15")});
    // The query must leave the same kind of processed document that a normal send stores, so it is
    // held to the same schema.
    EXPECT_EQ(invalidoPeloSchemaOs(linha(4, "ARQUIVO_XML_CTE").value(0), "procCTeOS_v3.00.xsd"),
              "");

    // The query moved number 4 to the authorised status, and cancelling is enabled under this
    // filter only.
    d.tecla(Qt::Key_F10);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("4")});
    messages().answers = {true};
    // The click opens a window asking for the reason, and motivo fills it in while comJanelas runs
    // the click. Message 0 is the confirmation, so the result is read at position 1.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); },
               {motivo(QStringLiteral("Viagem cancelada pelo cliente"))});
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral(
                  "Atenção: Conhecimento de Transporte Nº 4 Cancelada com Sucesso. Verifique..."));
    EXPECT_EQ(linha(4, "STATUS, MOTIVO_CANCELAMENTO, CHAR_LENGTH(PROTOCOLO_CANCELAMENTO_CTE)"),
              QStringList{QStringLiteral("CTE Cancelada|VIAGEM CANCELADA PELO CLIENTE|15")});
    // The event is read from the shared fiscal component, which still holds it after the run.
    // Exactly one is expected, tied to this document by its key.
    const auto& eventos = componentes_fiscais().ZxCTeOS.EventoCTe().Evento;
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(invalidoPeloSchemaOs(QString::fromStdString(eventos[0].RetInfEvento.XML),
                                   "procEventoCTe_v3.00.xsd"),
              "");
    EXPECT_EQ(eventos[0].InfEvento.chCTe, chave.toStdString());

    d.tecla(Qt::Key_F7);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("5")});
    messages().answers = {true};
    comJanelas([&] { d.clica(QStringLiteral("btninutilizar")); },
               {motivo(QStringLiteral("Numeração pulada na emissão"))});
    EXPECT_EQ(
        mensagens().value(1),
        QStringLiteral(
            "Atenção: Conhecimento de Transporte Nº 5 Inutilizada com Sucesso. Verifique..."));
    // The reason is stored in capitals and without accents: "Numeração pulada na emissão" becomes
    // "NUMERACAO PULADA NA EMISSAO".
    EXPECT_EQ(linha(5, "STATUS, MOTIVO_CANCELAMENTO, CHAR_LENGTH(PROTOCOLO_INUTILIZACAO_CTE)"),
              QStringList{QStringLiteral("CTE Inutilizada|NUMERACAO PULADA NA EMISSAO|15")});
    const QString proc = QString::fromStdString(
        componentes_fiscais().ZxCTeOS.WebServices().Inutilizacao->XMLProcInut);
    EXPECT_EQ(invalidoPeloSchemaOs(proc, "procInutCTe_v3.00.xsd"), "");
    // Voiding works on a range of numbers, so a single document has 5 as both its first and last
    // number.
    for (const QString& parte :
         {QStringLiteral("<mod>67</mod>"), QStringLiteral("<serie>3</serie>"),
          QStringLiteral("<nCTIni>5</nCTIni>"), QStringLiteral("<nCTFin>5</nCTFin>")}) {
        EXPECT_TRUE(proc.contains(parte)) << parte.toStdString();
    }
}

// Mail to the taker: a batch tells once of each taker without address and goes on with the
// next row; the mail carries the DACTE PDF and the XML, with no accounting copy.
TEST_F(GerenciarCTeOsTest, MailSkipsATakerWithoutAddressAndGoesOn) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    net::teste::ServidorSmtp smtp;
    arquivo_ca_email = QString::fromStdString(net::teste::ServidorSmtp::ArquivoCA());
    // The connection probe is replaced so that the result does not depend on the machine having
    // internet access; the mail itself goes to the local server.
    sonda_conexao_internet = [] { return true; };
    {
        db::Statement st(
            dm->Firebird,
            R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SENHA,
            SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
            VALUES (1, 'TRANSPORTES', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
        // The account row holds the password in ciphered form, bound as bytes. The port comes from
        // the running server, so the server has to exist before this insert.
        st.param("SENHA") = db::Value::bytes(
            cifra_senha_email(QString::fromStdString(smtp.opcoes().senha)).toStdString());
        st.param("PORTA") = smtp.Porta();
        st.execute();
    }
    executa(
        "UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = 1, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
        "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    // An accounting address is on file, which gives the single-recipient check below something to
    // rule out.
    executa(
        "UPDATE CAD_EMPRESA SET ENVIA_XML_NFE_CONTABILIDADE = '2', EMAIL_CONTABILIDADE = "
        "'contabil@exemplo.com.br' "
        "WHERE CADASTRO = 1");
    // The session data is loaded after both updates, so that it carries the new account and
    // company settings.
    carrega_dados_sessao();
    const QString c8 = conhecimentoOs(8, QStringLiteral("CTE Gerada"), 4);
    // Numbers 7 and 6 belong to the taker without address and lie between 8 and 5, so the batch
    // must pass both to reach 5. Sharing one taker also shows that the notice is given per
    // document.
    conhecimentoOs(7, QStringLiteral("CTE Gerada"), 4, 611);
    conhecimentoOs(6, QStringLiteral("CTE Gerada"), 4, 611);
    conhecimentoOs(5, QStringLiteral("CTE Gerada"), 4);
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true, false};
    d.clica(QStringLiteral("btnenviar"));
    d.tecla(Qt::Key_F10);
    ASSERT_EQ(listados(d), (QStringList{QStringLiteral("8"), QStringLiteral("7"),
                                        QStringLiteral("6"), QStringLiteral("5")}))
        << mensagens().join(QLatin1Char('\n')).toStdString();
    mensagens();

    // The selected taker without address: told, nothing sent.
    auto* g = d.controle<QTableView>(kGradeCteOs);
    g->setCurrentIndex(g->model()->index(1, 0));
    // The second answer picks the scope: true mails the selected row only, here number 7 at index
    // 1, and false mails the whole list. The notice comes after both questions, at position 2.
    messages().answers = {true, true};
    d.clica(QStringLiteral("btnenviar_email"));
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral(
                  "Atenção: O tomador CLUBE SEM EMAIL não possui e-mail cadastrado. Verifique..."));
    EXPECT_EQ(smtp.Eventos("mensagem").size(), 0u);

    // The whole batch: 8 and 5 mailed, 7 and 6 each told once, the run ends with its message.
    messages().answers = {true, false};
    d.clica(QStringLiteral("btnenviar_email"));
    const QStringList lote = mensagens();
    EXPECT_EQ(
        lote.filter(QStringLiteral(
                        "O tomador CLUBE SEM EMAIL não possui e-mail cadastrado. Verifique..."))
            .size(),
        2)
        << lote.join(QLatin1Char('\n')).toStdString();
    // Skipped takers do not hold back the closing message.
    EXPECT_EQ(lote.last(), QStringLiteral("Atenção: E-mails enviados com sucesso!"));
    const auto enviadas = smtp.Eventos("mensagem");
    ASSERT_EQ(enviadas.size(), 2u);
    for (const QJsonObject& e : enviadas) {
        EXPECT_EQ(e["para"].toArray().size(), 1);
        EXPECT_EQ(e["para"].toArray().at(0).toString(), QStringLiteral("viacao@exemplo.com.br"));
    }
    // Mails leave in list order, so the first one is number 8. Its three parts are the body text,
    // the PDF and the XML, with both attachments named after the key.
    const QJsonObject m = net::teste::ServidorSmtp::LeMensagem(enviadas[0]["arquivo"].toString());
    EXPECT_EQ(m["assunto"].toString(), QStringLiteral("Conhecimento de Transporte Nº  8"));
    const QJsonArray partes = m["partes"].toArray();
    ASSERT_EQ(partes.size(), 3);
    EXPECT_TRUE(partes[0].toObject()["texto"].toString().contains(
        QStringLiteral("Você está Recebendo o Conhecimento de Transporte Nº 000000008 Série 3")));
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), c8 + QStringLiteral("-cte.pdf"));
    EXPECT_EQ(partes[2].toObject()["arquivo"].toString(), c8 + QStringLiteral("-cte.xml"));
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_autorizada"))->isChecked());
    // Mailing does not change the status, so all four documents stay in the authorised list.
    EXPECT_EQ(listados(d).size(), 4);

    // Without the program's temporary folder nothing goes out, and the folder is named.
    QDir(obtem_diretorio_temp()).removeRecursively();
    // Number 8 has a taker with an address, so the refusal can only come from the missing folder.
    // This step stands last because the earlier mails ran with the folder in place.
    g->setCurrentIndex(g->model()->index(0, 0));
    messages().answers = {true, true};
    d.clica(QStringLiteral("btnenviar_email"));
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral(
                  "Atenção: O Sistema não Conseguiu Localizar o Diretório Temporário no Servidor. "
                  "Verifique...\r\rDiretório..:  ") +
                  obtem_diretorio_temp());
    // The server counts from its start, so two still means the earlier batch and nothing new.
    EXPECT_EQ(smtp.Eventos("mensagem").size(), 2u);
}

}  // namespace
}  // namespace zx::test
