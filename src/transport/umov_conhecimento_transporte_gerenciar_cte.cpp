/*
 * Takes a company's CT-e through their life at the tax authority: sending, status query,
 * cancellation and voiding, then printing, viewing and mailing. A declaration supplies the table,
 * columns, filters and options, and TfrmGerenciamentoConhecimentos does the work from it. An
 * action checks the current row's status, copies its key, sets up the fiscal component, calls the
 * service and writes the answer back to the row by key. That component is shared state: it has to
 * be configured, and the document loaded where one is needed, before a call, and its results read
 * before the next one.
 */
#include "transport/umov_conhecimento_transporte_gerenciar_cte.h"

#include "transport/umov_conhecimento_transporte_gerenciar_cte_frame.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/xml/datahora.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/formato.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace zx::transporte {

// The last string of an entry has seven letters, as many as botoes_conhecimentos has names. Read
// in that order, "EDDDDEE" for "CTE Gerada" has its E at btnenviar, btninutilizar and
// btnconsultar, the service calls whose handlers accept a generated row. Adding, removing or
// moving a button there means changing the six strings here too. The status texts are compared
// literally in the handlers, so they have to stay identical to what is stored.
std::vector<FiltroGerenciamento> filtros_conhecimentos() {
    return {
        {"rbcte_pendente", "( F7 ) Filtrar os Conhecimentos Pendentes", "CTE Pendente", Qt::Key_F7,
         false, "DDDDDED"},
        {"rbcte_gerada", "( F8 ) Filtrar os Conhecimentos Gerados", "CTE Gerada", Qt::Key_F8, false,
         "EDDDDEE"},
        {"rbcte_enviada", "( F9 ) Filtrar os Conhecimentos Enviados", "CTE Enviada", Qt::Key_F9,
         false, "DDDDDDE"},
        {"rbcte_autorizada", "( F10 ) Filtrar os Conhecimentos Autorizados", "CTE Autorizada",
         Qt::Key_F10, true, "DEEEEDE"},
        {"rbcte_cancelada", "( F11 ) Filtrar os Conhecimentos Cancelados", "CTE Cancelada",
         Qt::Key_F11, false, "DDDDDDE"},
        {"rbcte_inutilizada", "( F12 ) Filtrar os Conhecimentos Inutilizados", "CTE Inutilizada",
         Qt::Key_F12, false, "DDDDDDE"},
    };
}

// The order counts: it is the one the letter strings of filtros_conhecimentos follow. The names
// have to match those given to adicionaBotao in the constructor.
std::vector<const char*> botoes_conhecimentos() {
    return {"btnenviar",   "btnimprimir",   "btnvisualizar", "btnenviar_email",
            "btncancelar", "btninutilizar", "btnconsultar"};
}

namespace {

using fiscal::componentes_fiscais;

// Used both as the screen's name in the declaration and as its registration key, so the two cannot
// drift apart.
const char* const kTelaGerenciarCte = "frmmov_conhecimento_transporte_gerenciar_cte";

// Built on the first call and kept for the life of the program, so the reference handed to the
// window and to the registration stays valid. The initialiser is positional: a field added to or
// moved in the declaration structs shifts the values after it, and neighbouring flags of the same
// type would swap without a compile error.
const DeclaracaoConhecimentos& declaracao_cte() {
    static const DeclaracaoConhecimentos d{
        {
            kTelaGerenciarCte,
            "Gerenciamento dos Conhecimentos de Transporte Eletrônico",
            "MOV_CONHECIMENTO_TRANSPORTE",
            "dbconhecimento_transporte",
            "frmmov_conhecimento_transporte",
            "Emissão do Conhecimento de Transporte",
            // The stored XML stays out of the list: it is read by key when a row needs it.
            "C.EMPRESA, C.SERIE, C.NUMERO, C.EMISSAO, C.DESTINATARIO, C.NOME_DESTINATARIO, "
            "C.FONE_DESTINATARIO, "
            "C.NUMERO_LOTE_CTE, C.IDENTIFICACAO_ARQUIVO_XML_CTE, C.TOTAL, C.STATUS, "
            "C.PROTOCOLO_ENVIO_CTE, "
            "C.NUMERO_RECIBO_CTE, C.PROTOCOLO_CANCELAMENTO_CTE, C.PROTOCOLO_INUTILIZACAO_CTE, "
            "C.MOTIVO_CANCELAMENTO, "
            "CL.EMAIL AS EMAIL_DESTINATARIO",
            "LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = C.DESTINATARIO)",
            "C.STATUS",
            "C.NUMERO_LOTE_CTE",
            "C.EMISSAO DESC, C.SERIE DESC, C.NUMERO DESC",
            filtros_conhecimentos(),
            1,
            botoes_conhecimentos(),
            {
                {"SERIE", "Série", "", "IDXSERIE", "SERIE;NUMERO", "SERIE;NUMERO"},
                {"NUMERO", "Número", "", "IDXNUMERO", "NUMERO;SERIE", "NUMERO;SERIE"},
                {"EMISSAO", "Emissão", "", "IDXEMISSAO", "EMISSAO;SERIE;NUMERO",
                 "EMISSAO;SERIE;NUMERO"},
                {"DESTINATARIO", "Código", "", "IDXDESTINATARIO", "DESTINATARIO", ""},
                {"NOME_DESTINATARIO", "Razão Social / Nome do Destinatário", "",
                 "IDXNOME_DESTINATARIO", "NOME_DESTINATARIO", ""},
                {"FONE_DESTINATARIO", "Fone"},
                {"TOTAL", "Total", ",0.00", "IDXTOTAL", "TOTAL", ""},
                {"NUMERO_LOTE_CTE", "Nº Lote", "", "IDXNUMERO_LOTE_CTE", "NUMERO_LOTE_CTE",
                 "NUMERO_LOTE_CTE"},
            },
            "IDXSERIE",
        },
        []() -> fiscal::cte::TZxCTe& { return componentes_fiscais().ZxCTe; },
        fiscal::configura_componente_cte,
        fiscal::pasta_documentos_cte,
        "DESTINATARIO",
        "NOME_DESTINATARIO",
        "EMAIL_DESTINATARIO",
        57,
        3,
        false,
        true,
        true,
        true,
        false,
    };
    return d;
}

QString aspasCte(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The fiscal component works in std::string and the screen and database code in QString; the bytes
// are taken as UTF-8, so accents in the authority's messages survive.
QString qtextoCte(const std::string& s) {
    return QString::fromStdString(s);
}

// A file that cannot be opened gives the same empty text as an empty file. enviaUm relies on this
// to fall back on the XML held in memory instead of failing after the document was already
// authorised.
QString leArquivoTextoCte(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

// The company's city by name (its code means nothing to the reader) and state.
void cidadeEmpresaCte(DadosEmailCTe& d) {
    // Two sources: the city table when the company's code is found there, otherwise the company's
    // own fields as they stand. A city field that is not a number converts to 0 and is looked up
    // under that code.
    db::Statement st(dm->Firebird, "SELECT NOME, ESTADO FROM CAD_CIDADE WHERE CADASTRO = :CIDADE");
    st.param("CIDADE") = fiscal::campo_empresa("CIDADE").toInt();
    st.execute();
    if (st.next()) {
        d.cidade = st.field(0).asString().trimmed();
        d.estado = st.field(1).asString().trimmed();
    } else {
        d.cidade = fiscal::campo_empresa("CIDADE");
        d.estado = fiscal::campo_empresa("ESTADO");
    }
    st.close();
}

// Adds nothing but the CT-e declaration; the behaviour is in the base class, which another
// declaration can reuse for a different table, document model and set of options.
class Tfrmmov_conhecimento_transporte_gerenciar_cte : public TfrmGerenciamentoConhecimentos {
public:
    explicit Tfrmmov_conhecimento_transporte_gerenciar_cte(QWidget* pai)
        : TfrmGerenciamentoConhecimentos(pai, declaracao_cte()) {}
};

}  // namespace

TfrmGerenciamentoConhecimentos::TfrmGerenciamentoConhecimentos(
    QWidget* pai, const DeclaracaoConhecimentos& declaracao)
    : TfrmGerenciamentoDocumentos(pai, declaracao.lista), conhecimentos_(declaracao) {
    // Configured here once for the window, and again by carregaCte and btninutilizarClick before
    // they use the component, since it is shared and its settings may have changed in between.
    conhecimentos_.configura_componente();
    adicionaBotao("btnenviar", QStringLiteral("Enviar"), [this] { btnenviarClick(); });
    adicionaBotao("btnconsultar", QStringLiteral("Consultar"), [this] { btnconsultarClick(); });
    adicionaBotao("btncancelar", QStringLiteral("Cancelar"), [this] { btncancelarClick(); });
    adicionaBotao("btninutilizar", QStringLiteral("Inutilizar"), [this] { btninutilizarClick(); });
    // Printed without preview; "Visualizar" writes the PDF and opens it.
    adicionaBotao("btnimprimir", QStringLiteral("Imprimir"), [this] {
        // An empty list gives number 0, and the click then does nothing. The same test guards the
        // other handlers, some of which tell the user instead of staying silent.
        if (numero() > 0) {
            GeraDACTE(serie(), numero(), false, false);
        }
    });
    adicionaBotao("btnvisualizar", QStringLiteral("Visualizar"), [this] {
        if (numero() > 0) {
            GeraDACTE(serie(), numero(), true, true);
        }
    });
    if (conhecimentos_.visualizar_xml) {
        adicionaBotao("btnvisualizar_xml", QStringLiteral("Visualizar XML"),
                      [this] { btnvisualizar_xmlClick(); });
    }
    adicionaBotao("btnenviar_email", QStringLiteral("E-mail"), [this] { btnenviar_emailClick(); });
    adicionaBotao("btnsair", QStringLiteral("Sair"), [this] { reject(); });
    // Closes the button set, so a new adicionaBotao call belongs above this line.
    concluiBotoes();
    // Two steps are handed over for when the window is shown: the privilege check for this screen
    // and user, and FormShow, which loads the list. Loading in the constructor would read data
    // before the privilege was checked.
    verificaAoMostrar(
        [this] { return verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle()); },
        [this] { FormShow(); });
}

void TfrmGerenciamentoConhecimentos::FormShow() {
    IndiceAtual = declaracao_.indice_inicial;
    selecionaFiltro(declaracao_.filtro_inicial);
    carrega_dados_sessao();
}

QString TfrmGerenciamentoConhecimentos::identificacao() {
    return campo("IDENTIFICACAO_ARQUIVO_XML_CTE").trimmed();
}

// Copies the rows into plain values before any of them is processed. Sending writes to the
// database and shows messages, so walking the dataset itself would tie the loop to a cursor that
// may move. This method moves the cursor too and leaves it on the first row, which is why
// btnenviarClick suspends the list before calling it. The status copied is the one listed,
// possibly out of date by the time the row is handled.
std::vector<TfrmGerenciamentoConhecimentos::Linha> TfrmGerenciamentoConhecimentos::linhasDaLista() {
    std::vector<Linha> linhas;
    for (cds_.first(); !cds_.eof(); cds_.next()) {
        linhas.push_back({serie(), numero(), cds_.fieldByName("NUMERO_LOTE_CTE").asInteger(),
                          identificacao(), status()});
    }
    cds_.first();
    return linhas;
}

// Clears the component's list and loads the document file of the row.
void TfrmGerenciamentoConhecimentos::carregaCte(const QString& ident) {
    // Clearing before loading is what lets callers take item 0 as their document: with an earlier
    // one left in the list, item 0 would be that one, and a cancellation would go out with the
    // wrong key. A load that fails leaves by exception, so callers catch it or close their
    // progress bar first.
    conhecimentos_.configura_componente();
    componente().Conhecimentos.Clear();
    componente().Conhecimentos.CarregaArquivo(CaminhoArquivoXML(ident).toStdString());
}

// ---- sending

void TfrmGerenciamentoConhecimentos::btnenviarClick() {
    // Order of the work: check the current row, ask, copy the list, then claim and send the rows
    // one at a time, so a refusal affects its own document and the rest go on. Printing waits
    // until the end, when the progress bar is gone and the user can be asked once for the whole
    // group.
    if (numero() <= 0) {
        focaGrade(QStringLiteral(
            "Não Existem Conhecimentos de Transporte a serem Enviados. Verifique..."));
        return;
    }
    if (status() != QLatin1String("CTE Gerada")) {
        focaGrade(
            QStringLiteral("Conhecimento de Transporte com Status ") + aspasCte(status()) +
            QStringLiteral(". Somente é Possível Enviar Conhecimentos de Transporte com Status ") +
            aspasCte(QStringLiteral("CTE Gerada")) + QStringLiteral("."));
        return;
    }
    if (!mostra_confirmacao(
            QStringLiteral(
                "Desejas Realmente Enviar o(s) Conhecimento(s) de Transporte do Lote Nº ") +
            campo("NUMERO_LOTE_CTE") + QStringLiteral(" ?"))) {
        return;
    }
    inicia_barra_progresso(0, QStringLiteral("Enviando os Dados. Aguarde..."));
    // From here the list stays suspended until the matching call with false. The catch below
    // undoes both this and the progress bar before rethrowing; an early exit added in between has
    // to do the same, or the window is left frozen.
    suspendeLista(true);
    std::vector<Linha> enviados;
    try {
        for (const Linha& l : linhasDaLista()) {
            // The list may mix statuses, and the check above looked at the current row alone. Rows
            // in another status are passed over without a message.
            if (l.status != QLatin1String("CTE Gerada")) {
                continue;
            }
            // One another workstation is sending, or sent since the list was read, is theirs.
            const auto reserva = reservaParaEnvio(l.serie, l.numero, l.status);
            // The claim lives for one turn of the loop and is passed on by reference, so the row
            // stays reserved during the service call and is released before the next one is
            // claimed. A row enters the print list only when it was authorised and its answer was
            // stored.
            if (reserva && enviaUm(l, *reserva)) {
                enviados.push_back(l);
            }
        }
    } catch (...) {
        suspendeLista(false);
        finaliza_barra_progresso();
        throw;
    }
    suspendeLista(false);
    finaliza_barra_progresso();
    if (!enviados.empty() &&
        mostra_confirmacao(QStringLiteral(
            "Envio concluído. Deseja imprimir os Conhecimentos de Transporte enviados?"))) {
        suspendeLista(true);
        try {
            for (const Linha& l : enviados) {
                // One option decides both arguments: with it set the DACTE is written as PDF and
                // opened, without it the document goes to the printer. The combination of a PDF
                // that is not opened belongs to the mail.
                const bool pdf = conhecimentos_.visualiza_apos_envio;
                GeraDACTE(l.serie, l.numero, pdf, pdf);
            }
        } catch (...) {
            suspendeLista(false);
            throw;
        }
        suspendeLista(false);
    }
    // The documents just authorised have left the status they were listed under, so the window
    // moves to the filter where they now appear. It does so even when none was accepted.
    selecionaFiltro(conhecimentos_.filtro_autorizada);
}

// One document in a batch of its own, its row claimed by `reserva`; true when the authority
// authorised it and its answer was stored, the processed document with it.
bool TfrmGerenciamentoConhecimentos::enviaUm(const Linha& l, db::Transaction& reserva) {
    // A refusal and an exception end the same way here: the claim is rolled back, the reason is
    // shown and false is returned, so the caller's loop carries on with the next document. On
    // success the claim is not rolled back but passed to the write at the end.
    fiscal::cte::TZxCTe& cte = componente();
    fiscal::cte::TWebServicesCTe& ws = cte.WebServices();
    QString falha;
    bool ok = false;
    try {
        carregaCte(l.identificacao);
        ok = cte.EnviaLoteNumero(l.lote, false, false);
        if (!ok) {
            // The reason has to be taken straight after the failure, while the component still
            // holds the answers of this send.
            falha = motivoEnvio(QString());
        }
    } catch (const std::exception& e) {
        falha = motivoEnvio(qtextoCte(e.what()));
    }
    if (!ok) {
        reserva.rollback();  // free for another send while the message waits
        mostra_mensagem(
            QStringLiteral(
                "O Sistema Encontrou Problemas ao Enviar o Conhecimento de Transporte Nº ") +
            QString::number(l.numero) + QStringLiteral(". Verifique...\r\rMotivo..: ") + falha);
        QCoreApplication::processEvents();
        return false;
    }
    // Read again after the send, because what has to be stored is the document as it stands after
    // processing, not the text loaded before it. The copy in the component serves when the file
    // gives nothing.
    QString xml = leArquivoTextoCte(CaminhoArquivoXML(l.identificacao));
    QString protocolo = qtextoCte(ws.Retorno->nProt);
    if (cte.Conhecimentos.Count() > 0) {
        const fiscal::cte::Conhecimento& doc = cte.Conhecimentos.ObtemItem(0);
        if (xml.isEmpty()) {
            xml = qtextoCte(doc.XMLOriginal);
        }
        // A CT-e OS is answered at once: its protocol is the document's, with no batch result.
        if (!doc.CTe.procCTe.nProt.empty()) {
            protocolo = qtextoCte(doc.CTe.procCTe.nProt);
        }
    }
    // The write uses the claiming transaction, so status, receipt, protocol and XML go in under
    // the same claim that kept other workstations away. The result of the write is the method's
    // result: an authorised document whose row was not written does not count as sent.
    return gravaPorChave(l.serie, l.numero,
                         {{"STATUS", db::Value(QStringLiteral("CTE Autorizada"))},
                          {"NUMERO_RECIBO_CTE", db::Value(qtextoCte(ws.Enviar->nRec).trimmed())},
                          {"PROTOCOLO_ENVIO_CTE", db::Value(protocolo)},
                          {"ARQUIVO_XML_CTE", db::Value(xml)}},
                         &reserva);
}

// The authority's reason for a refused document: the send's own answer (a CT-e OS is answered
// at once), the protocol the batch gave it, the batch's, or the error. A document loaded
// already processed keeps its old protocol, which says nothing of this send.
QString TfrmGerenciamentoConhecimentos::motivoEnvio(const QString& erro) {
    // Goes from the earliest answer to the latest. 103 (batch received) and 104 (batch processed)
    // are normal steps, and 0 means no answer yet, so their texts are not reasons. Example: the
    // send answers 103, the batch 104 and the document carries a rejection text: the first two
    // tests fail and the third returns the rejection. When the send itself answers with another
    // code, its text wins at once. With no usable answer the exception's text is returned, empty
    // if there was none.
    fiscal::cte::TZxCTe& cte = componente();
    fiscal::cte::TWebServicesCTe& ws = cte.WebServices();
    if (!ws.Enviar->xMotivo.empty() && ws.Enviar->cStat != 103 && ws.Enviar->cStat != 0) {
        return qtextoCte(ws.Enviar->xMotivo);
    }
    if (!ws.Retorno->xMotivo.empty() && ws.Retorno->cStat != 104 && ws.Retorno->cStat != 0) {
        return qtextoCte(ws.Retorno->xMotivo);
    }
    if (ws.Retorno->cStat == 104 && cte.Conhecimentos.Count() > 0 &&
        !cte.Conhecimentos.ObtemItem(0).CTe.procCTe.xMotivo.empty()) {
        return qtextoCte(cte.Conhecimentos.ObtemItem(0).CTe.procCTe.xMotivo);
    }
    return erro;
}

// ---- situation query

void TfrmGerenciamentoConhecimentos::btnconsultarClick() {
    if (numero() <= 0) {
        focaGrade(QStringLiteral(
            "Não Existem Conhecimento(s) de Transporte a serem Consultados. Verifique..."));
        return;
    }
    // A pending document has not been generated yet, so there is no file to load and no key to ask
    // about.
    if (status() == QLatin1String("CTE Pendente")) {
        focaGrade(QStringLiteral("Conhecimento de Transporte com Status ") + aspasCte(status()) +
                  QStringLiteral(". Impossível Consultar o Conhecimento de Transporte"));
        return;
    }
    if (!mostra_confirmacao(
            QStringLiteral("Desejas Realmente Consultar o Conhecimento de Transporte ?"))) {
        return;
    }
    // The key is copied before the service call, so the answer is written to the row that was
    // asked about even if the list's cursor moves. The lot is left at 0 because nothing below uses
    // it.
    const Linha l{serie(), numero(), 0, identificacao(), status()};
    inicia_barra_progresso(0, QStringLiteral("Consultando o Conhecimento. Aguarde..."));
    fiscal::cte::TZxCTe& cte = componente();
    try {
        // The query concerns the loaded document, so loading has to come first. On an exception
        // the bar is closed before the error travels on.
        carregaCte(l.identificacao);
        cte.ConsultaSituacao();
    } catch (...) {
        finaliza_barra_progresso();
        throw;
    }
    const fiscal::cte::TCTeConsulta& c = *cte.WebServices().Consulta;
    const QString n = QString::number(l.numero);
    const QString motivo = qtextoCte(c.xMotivo);
    // Three outcomes: authorised, cancelled, or anything else, which is shown as a problem with
    // the authority's text and leaves the row untouched. For the first two the row is written only
    // when its status differs from the answer. Example: a row still "CTE Gerada" because its send
    // was interrupted becomes "CTE Autorizada" with protocol and XML, while a row already
    // authorised just gets the message.
    if (fiscal::cte::TZxCTe::EstaConfirmado(c.cStat)) {
        if (l.status != QLatin1String("CTE Autorizada")) {
            // The processed document, as a send stores it.
            const QString xml = cte.Conhecimentos.Count() > 0
                                    ? qtextoCte(cte.Conhecimentos.ObtemItem(0).XMLOriginal)
                                    : QString();
            if (gravaPorChave(l.serie, l.numero,
                              {{"STATUS", db::Value(QStringLiteral("CTE Autorizada"))},
                               {"PROTOCOLO_ENVIO_CTE", db::Value(qtextoCte(c.nProt))},
                               {"ARQUIVO_XML_CTE", db::Value(xml)}})) {
                mostra_mensagem(
                    QStringLiteral("O Conhecimento de Transporte Nº ") + n +
                    QStringLiteral(
                        " foi Autorizada com Sucesso. Verifique...\r\rRetorno da Resposta..: ") +
                    motivo);
            }
        } else {
            mostra_mensagem(
                QStringLiteral("O Conhecimento de Transporte Nº ") + n +
                QStringLiteral(" Encontra-se Autorizada. Verifique...\r\rRetorno da Resposta..: ") +
                motivo);
        }
    } else if (fiscal::cte::TZxCTe::EstaCancelado(c.cStat)) {
        // Cancelled at the authority: the row follows, with the protocol its events carry.
        if (l.status != QLatin1String("CTE Cancelada")) {
            gravaPorChave(l.serie, l.numero,
                          {{"STATUS", db::Value(QStringLiteral("CTE Cancelada"))},
                           {"PROTOCOLO_CANCELAMENTO_CTE", db::Value(qtextoCte(c.nProt))}});
        }
        mostra_mensagem(QStringLiteral("Conhecimento de Transporte Nº ") + n +
                        QStringLiteral(".\r\rMotivo..: ") + motivo);
    } else {
        mostra_mensagem(
            QStringLiteral(
                "O Sistema Encontrou Problemas ao Consultar o Conhecimento de Transporte Nº ") +
            n + QStringLiteral(". Verifique...\r\rMotivo..: ") + motivo);
    }
    finaliza_barra_progresso();
    // Run whatever the outcome, since the new status may no longer match the filter in use.
    AplicaFiltro();
}

// ---- cancellation and voiding

// The justification typed in capitals; empty after telling why when it is too short.
QString TfrmGerenciamentoConhecimentos::pedeMotivo(const QString& titulo, const QString& curto) {
    // The question window is driven through shared variables: type, length and title go in before
    // it opens, and the answer comes back in texto_retorno. Clearing that text first keeps the
    // answer to an earlier question from being taken as this one's when the user types nothing.
    tipo_campo_consulta = QStringLiteral("ftString");
    texto_retorno.clear();
    tamanho_campo_consulta = 100;
    titulo_campo_consulta = titulo;
    mostra_consulta(this);
    // Sets the shared title back to this window's, now that the question window is closed.
    titulo_tela_atual = windowTitle();
    // Trimmed before it is measured, so padding with spaces does not reach the minimum.
    // "Duplicidade" has 11 characters and is refused; " Erro de digitação " becomes "ERRO DE
    // DIGITAÇÃO", 17 characters, and passes. What goes beyond 100 is cut, not refused. Callers
    // take an empty result as the order to stop.
    const QString m = texto_retorno.trimmed().toUpper().left(100);
    if (m.size() < 15) {
        focaGrade(curto);
        return {};
    }
    return m;
}

void TfrmGerenciamentoConhecimentos::btncancelarClick() {
    if (numero() <= 0) {
        focaGrade(QStringLiteral(
            "Não Existem Conhecimento(s) de Transporte a serem Cancelados. Verifique..."));
        return;
    }
    // The cancellation event quotes the authorisation protocol, so a document without one cannot
    // be cancelled; those not yet sent are voided instead.
    if (status() != QLatin1String("CTE Autorizada")) {
        focaGrade(
            QStringLiteral("Conhecimento de Transporte com Status ") + aspasCte(status()) +
            QStringLiteral(". Somente é Possível Cancelar Conhecimento de Transporte com Status ") +
            aspasCte(QStringLiteral("CTE Autorizada")) + QStringLiteral("."));
        return;
    }
    if (!mostra_confirmacao(
            QStringLiteral("Desejas Realmente Cancelar o Conhecimento de Transporte ?"))) {
        return;
    }
    const QString motivo = pedeMotivo(
        QStringLiteral("Digite o Motivo do Cancelamento do CTe"),
        QStringLiteral(
            "O Motivo do Cancelamento do CTe deve conter no Mínimo 15 Caracteres. Verifique..."));
    if (motivo.isEmpty()) {
        return;
    }
    const Linha l{serie(), numero(), 0, identificacao(), status()};
    inicia_barra_progresso(0, QStringLiteral("Cancelando o Conhecimento. Aguarde..."));
    // The text without accents is both sent and stored, so the row shows the justification exactly
    // as the authority received it.
    const QString sem_acentos = remove_acentos(motivo);
    fiscal::cte::TZxCTe& cte = componente();
    fiscal::cte::TEventoCTe& lote = cte.EventoCTe();
    QString falha;
    bool cancelado = false;
    try {
        carregaCte(l.identificacao);
        const fiscal::cte::Conhecimento& doc = cte.Conhecimentos.ObtemItem(0);
        // The event batch belongs to the component and outlives this click. Without the clear, the
        // event of an earlier cancellation would go out again beside the new one.
        lote.Evento.clear();
        lote.Evento.emplace_back();
        // A reference into the vector: adding another event while it is in use could move the
        // storage and leave it dangling.
        fiscal::cte::TInfEventoCTe& e = lote.Evento.back().InfEvento;
        // Key and protocol come from the loaded document, not from the list, so the event
        // describes the very XML that was authorised. The company's number is reduced to digits
        // because the layout takes no punctuation.
        e.chCTe = doc.NumID();
        e.CNPJ = extrai_somente_numeros(fiscal::campo_empresa("CNPJ_CPF")).toStdString();
        const QDateTime agora = relogio();
        e.dhEvento = fiscal::CodificaDataHora(agora.date().year(), agora.date().month(),
                                              agora.date().day(), agora.time().hour(),
                                              agora.time().minute(), agora.time().second());
        e.tpEvento = fiscal::tevCancelamento;
        e.nSeqEvento = 1;
        // Read after carregaCte, which has just applied the configuration, so the event goes to
        // the environment currently set up.
        e.tpAmb = cte.Configuracoes().WebServices().Ambiente;
        e.detEvento.xJust = sem_acentos.toStdString();
        e.detEvento.nProt = doc.CTe.procCTe.nProt;
        cancelado = cte.EnviaEvento(1);
    } catch (const std::exception& e) {
        falha = qtextoCte(e.what());
    }
    const fiscal::cte::TRetInfEventoCTe* r =
        lote.Evento.empty() ? nullptr : &lote.Evento.front().RetInfEvento;
    if (cancelado && r) {
        // The authority comes first and the row second: a row is marked cancelled only after the
        // event was accepted. The success message depends on the write, so it does not appear when
        // the row could not be updated.
        if (gravaPorChave(l.serie, l.numero,
                          {{"STATUS", db::Value(QStringLiteral("CTE Cancelada"))},
                           {"MOTIVO_CANCELAMENTO", db::Value(sem_acentos)},
                           {"PROTOCOLO_CANCELAMENTO_CTE", db::Value(qtextoCte(r->nProt))}})) {
            mostra_mensagem(QStringLiteral("Conhecimento de Transporte Nº ") +
                            QString::number(l.numero) +
                            QStringLiteral(" Cancelada com Sucesso. Verifique..."));
        }
    } else {
        // Without an event result (the request never reached the service) the error's own
        // text says why.
        const QString razao =
            r && r->cStat != 0 && !r->xMotivo.empty() ? qtextoCte(r->xMotivo) : falha;
        mostra_mensagem(
            QStringLiteral(
                "O Sistema Encontrou Problemas ao Cancelar o Conhecimento de Transporte Nº ") +
            QString::number(l.numero) + QStringLiteral(". Verifique...\r\rMotivo..: ") + razao);
        QCoreApplication::processEvents();
    }
    finaliza_barra_progresso();
    AplicaFiltro();
}

// Voiding names only the company, series and number: a CT-e never generated has no file,
// and none is needed.
void TfrmGerenciamentoConhecimentos::btninutilizarClick() {
    if (numero() <= 0) {
        focaGrade(QStringLiteral(
            "Não Existem Conhecimento(s) de Transporte a serem Inutilizados. Verifique..."));
        return;
    }
    // The reverse of cancellation: voiding gives up a number that was never authorised, so a row
    // already sent is refused here.
    if (status() != QLatin1String("CTE Pendente") && status() != QLatin1String("CTE Gerada")) {
        focaGrade(QStringLiteral("Conhecimento de Transporte com Status ") + aspasCte(status()) +
                  QStringLiteral(
                      ". Somente é Possível Inutilizar Conhecimento de Transporte com Status ") +
                  aspasCte(QStringLiteral("CTE Pendente")) + QStringLiteral(" ou ") +
                  aspasCte(QStringLiteral("CTE Gerada")) + QStringLiteral("."));
        return;
    }
    if (!mostra_confirmacao(
            QStringLiteral("Desejas Realmente Inutilizar o Conhecimento de Transporte ?"))) {
        return;
    }
    const QString motivo = pedeMotivo(
        QStringLiteral("Digite o Motivo da Inutilização do CTe"),
        QStringLiteral(
            "O Motivo da Inutilização deve conter no Mínimo 15 Caracteres. Verifique..."));
    if (motivo.isEmpty()) {
        return;
    }
    const Linha l{serie(), numero(), 0, identificacao(), status()};
    inicia_barra_progresso(0, QStringLiteral("Inutilizando o Conhecimento. Aguarde..."));
    const QString sem_acentos = remove_acentos(motivo);
    // Done directly because carregaCte, which does it for the other actions, is not called here.
    // The cleared list keeps a document from an earlier action out of this one.
    conhecimentos_.configura_componente();
    fiscal::cte::TZxCTe& cte = componente();
    cte.Conhecimentos.Clear();
    fiscal::cte::TCTeInutilizacao& inut = *cte.WebServices().Inutilizacao;
    // The result object is reused from one voiding to the next. If the call throws before an
    // answer arrives, the test on xMotivo below has to find it empty, or the reason given would be
    // that of the previous attempt.
    inut.cStat = 0;
    inut.xMotivo.clear();
    inut.nProt.clear();
    QString falha;
    bool ok = false;
    try {
        // First and last number are the same, so the range covers one document: for 120 it runs
        // from 120 to 120. The year is the clock's, not that of the row's issue date.
        ok = cte.WebServices().InutilizaNumeracao(
            extrai_somente_numeros(fiscal::campo_empresa("CNPJ_CPF")).toStdString(),
            sem_acentos.toStdString(), relogio().date().year(), conhecimentos_.modelo, l.serie,
            l.numero, l.numero);
    } catch (const std::exception& e) {
        falha = qtextoCte(e.what());
    }
    if (ok) {
        // The justification shares its column with cancellations, while the protocol has a column
        // of its own; the status tells which of the two the text explains.
        if (gravaPorChave(l.serie, l.numero,
                          {{"STATUS", db::Value(QStringLiteral("CTE Inutilizada"))},
                           {"MOTIVO_CANCELAMENTO", db::Value(sem_acentos)},
                           {"PROTOCOLO_INUTILIZACAO_CTE", db::Value(qtextoCte(inut.nProt))}})) {
            mostra_mensagem(QStringLiteral("Conhecimento de Transporte Nº ") +
                            QString::number(l.numero) +
                            QStringLiteral(" Inutilizada com Sucesso. Verifique..."));
        }
    } else {
        // The authority's own text is preferred, and the exception's is used when no answer came.
        mostra_mensagem(
            QStringLiteral(
                "O Sistema Encontrou Problemas ao Inutilizar o Conhecimento de Transporte Nº ") +
            QString::number(l.numero) + QStringLiteral(". Verifique...\r\rMotivo..: ") +
            (inut.xMotivo.empty() ? falha : qtextoCte(inut.xMotivo)));
    }
    finaliza_barra_progresso();
    AplicaFiltro();
}

// ---- DACTE, XML and mail

TfrmGerenciamentoConhecimentos::Impressao TfrmGerenciamentoConhecimentos::leImpressao(
    int serie_doc, int numero_doc) {
    // Reads the row by key instead of from the list, so it also serves documents that the current
    // filter no longer shows, as after a send. Table and column names come from the declaration
    // and are joined into the text because SQL cannot bind names; the key values are bound.
    const std::string parte = conhecimentos_.campo_parte;
    db::Statement st(
        dm->Firebird,
        std::string("SELECT C.SERIE, C.NUMERO, C.TOTAL, C.IDENTIFICACAO_ARQUIVO_XML_CTE, C.") +
            conhecimentos_.campo_nome_parte + ", CL.EMAIL FROM " + declaracao_.tabela +
            " C LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = C." + parte +
            ") WHERE C.EMPRESA = :EMPRESA AND C.SERIE = :SERIE AND C.NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie_doc;
    st.param("NUMERO") = numero_doc;
    st.execute();
    Impressao d;
    // The field positions follow the SELECT above, so a column added there goes at the end. With
    // no row the defaults are returned, and GeraDACTE reports that there is nothing to print.
    if (st.next()) {
        d.serie = st.field(0).asInteger();
        d.numero = st.field(1).asInteger();
        d.total = st.field(2).asDouble();
        d.identificacao = st.field(3).asString().trimmed();
        d.nome = st.field(4).asString();
        d.email = st.field(5).asString().trimmed();
    }
    st.close();
    return d;
}

bool TfrmGerenciamentoConhecimentos::GeraDACTE(int serie_doc, int numero_doc, bool pdf,
                                               bool abrir) {
    return GeraDACTE(leImpressao(serie_doc, numero_doc), pdf, abrir);
}

// The DACTE of the document: printed without preview, or written as the key + "-cte.pdf" in
// the documents' folder (opened when asked). False when there was nothing to print.
bool TfrmGerenciamentoConhecimentos::GeraDACTE(const Impressao& doc, bool pdf, bool abrir) {
    if (doc.numero == 0 || doc.identificacao.isEmpty()) {
        mostra_mensagem(QStringLiteral(
            "Não existem dados a serem exibidos no relatório. Verifique a sua seleção..."));
        return false;
    }
    carregaCte(doc.identificacao);
    // The preview switch exists in this report class only. With another one, or none, the cast
    // gives null and the setting is left alone.
    if (auto* dacte = dynamic_cast<fiscal::TZxCTeDACTeRL*>(componente().DACTE())) {
        dacte->MostraPreview = false;
    }
    if (pdf) {
        componente().Conhecimentos.ImprimeDACTEPDF();
        if (abrir) {
            abre_arquivo_anexo(CaminhoArquivoPDF(doc.identificacao));
        }
    } else {
        componente().Conhecimentos.ImprimeDACTE();
    }
    return true;
}

// Only the last ".xml" is replaced, in capitals or not, and the rest of the name is kept:
// "123-cte.xml" has it at position 7, and the four characters from there become ".pdf". A name
// without that ending is used unchanged.
QString TfrmGerenciamentoConhecimentos::CaminhoArquivoPDF(const QString& ident) const {
    QString nome = ident;
    const qsizetype xml = nome.lastIndexOf(QStringLiteral(".xml"), -1, Qt::CaseInsensitive);
    if (xml >= 0) {
        nome.replace(xml, 4, QStringLiteral(".pdf"));
    }
    return pasta() + nome;
}

void TfrmGerenciamentoConhecimentos::btnvisualizar_xmlClick() {
    if (numero() <= 0) {
        return;
    }
    QString arquivo;
    try {
        // Finding the user's temporary folder can fail with an exception; it is shown as a message
        // here, so the click ends without reaching the database.
        arquivo =
            obtem_diretorio_temp_usuario() + nome_visualizacao_xml_cte(identificacao(), numero());
    } catch (const std::runtime_error& e) {
        focaGrade(qtextoCte(e.what()));
        return;
    }
    QFile f(arquivo);
    // Opened before the query, so a folder that cannot be written is reported without reading the
    // XML. Truncating lets the same document be viewed again without remains of a longer earlier
    // text.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        focaGrade(QStringLiteral("Impossível criar o arquivo ") + arquivo +
                  QStringLiteral(". Verifique..."));
        return;
    }
    db::Statement st(dm->Firebird,
                     std::string("SELECT ARQUIVO_XML_CTE FROM ") + declaracao_.tabela +
                         " WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie();
    st.param("NUMERO") = numero();
    st.execute();
    const QString xml = st.next() ? st.field(0).asString() : QString();
    st.close();
    f.write(xml.toUtf8());
    // Closed before the browser starts, so that the whole text is on disk when it is read.
    f.close();
    abre_navegador(arquivo);
}

void TfrmGerenciamentoConhecimentos::btnenviar_emailClick() {
    if (numero() <= 0) {
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Deseja enviar o comunicado do CTE por e-mail?"))) {
        return;
    }
    const QString lote = campo("NUMERO_LOTE_CTE");
    if (mostra_confirmacao(
            QStringLiteral(
                "Para enviar o e-mail apenas do CTE selecionado, clique em SIM. Para enviar os "
                "e-mails de todos os CTEs do lote Nº ") +
            lote + QStringLiteral(", clique em NÃO."))) {
        // Only an authorised document is mailed. With any other status the click ends here without
        // a message.
        if (status() == QLatin1String("CTE Autorizada")) {
            emailDaLinha();
        }
        return;
    }
    // Narrows the list to the chosen lot and reloads it, so the loop below meets that lot's rows.
    // The list is suspended after the reload, not before, because the loop depends on the new
    // rows.
    LoteFiltro = lote.toInt();
    AplicaFiltro();
    suspendeLista(true);
    envio_email_lote = true;
    bool completo = true;
    // Undoes the batch state in its destructor, so the shared flag, the suspension and the lot
    // filter are put back even if a mail throws. The inner block ends its life before the closing
    // message and before the filter is applied again, which therefore runs without the lot.
    struct Restaura {
        TfrmGerenciamentoConhecimentos* j;
        ~Restaura() {
            envio_email_lote = false;
            j->suspendeLista(false);
            j->LoteFiltro = 0;
        }
    };
    {
        Restaura restaura{this};
        // Stops at the first mail that fails, leaving the later rows of the lot unsent. The
        // closing message is shown only if no mail stopped the loop.
        for (cds_.first(); !cds_.eof() && completo; cds_.next()) {
            if (status() == QLatin1String("CTE Autorizada")) {
                completo = emailDaLinha();
            }
        }
    }
    if (completo) {
        mostra_mensagem(QStringLiteral("E-mails enviados com sucesso!"));
    }
    reaplicaFiltroAtual();
}

// The current row's mail; a party without address is asked about or skipped, as declared.
// False when the mail stopped (a batch ends there).
bool TfrmGerenciamentoConhecimentos::emailDaLinha() {
    // True means "go on", not "sent": a party skipped for lack of an address also returns true, so
    // one incomplete registration does not end a whole lot.
    if (campo(conhecimentos_.campo_email_parte).trimmed().isEmpty()) {
        const QString nome = campo(conhecimentos_.campo_nome_parte);
        if (!conhecimentos_.pergunta_sem_email) {
            mostra_mensagem(QStringLiteral("O tomador ") + nome +
                            QStringLiteral(" não possui e-mail cadastrado. Verifique..."));
            return true;
        }
        if (!mostra_confirmacao(
                QStringLiteral("O destinatário ") + nome +
                QStringLiteral(" não possui e-mail cadastrado. Deseja prosseguir com o envio?"))) {
            return true;
        }
    }
    return EnviaEmailConhecimento(leImpressao(serie(), numero()));
}

bool TfrmGerenciamentoConhecimentos::EnviaEmailConhecimento(const Impressao& doc) {
    // The PDF is written first and not opened, because it is one of the two attachments; without a
    // printable document there is nothing to mail.
    if (!GeraDACTE(doc, true, false)) {
        return false;
    }
    if (doc.email.isEmpty()) {
        mostra_mensagem(QStringLiteral("O Cliente ") + doc.nome +
                        QStringLiteral(" não Possui E-mail Cadastrado. Verifique..."));
        return false;
    }
    DadosEmailCTe d;
    d.numero = doc.numero;
    d.serie = doc.serie;
    d.total = doc.total;
    d.instituicao = fiscal::campo_empresa("NOME");
    d.endereco = fiscal::campo_empresa("ENDERECO");
    d.numero_endereco = fiscal::campo_empresa("NUMERO");
    d.bairro = fiscal::campo_empresa("BAIRRO");
    d.cep = fiscal::campo_empresa("CEP");
    cidadeEmpresaCte(d);
    d.fone = fiscal::campo_empresa("FONE_01");
    // The user's preference is looked up only on an open query. With the query closed, the field
    // absent or any value other than "2", the body is plain text.
    const db::Field* uso = dm->qryusuario_sistema.active()
                               ? dm->qryusuario_sistema.findField("UTILIZA_ZENTORIX_ENVIO_EMAIL")
                               : nullptr;
    const bool html = uso && uso->asString() == QLatin1String("2");
    const QString pdf = CaminhoArquivoPDF(doc.identificacao);
    // Checked on disk because the report returns no result of its own, and a mail with a missing
    // attachment would otherwise be prepared.
    if (!QFileInfo::exists(pdf)) {
        mostra_mensagem(
            QStringLiteral("O sistema não conseguiu gerar o arquivo PDF. Verifique..."));
        return false;
    }
    if (conhecimentos_.exige_pasta_temporaria && !QFileInfo(obtem_diretorio_temp()).isDir()) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Localizar o Diretório Temporário "
                                       "no Servidor. Verifique...\r\r"
                                       "Diretório..:  ") +
                        obtem_diretorio_temp());
        return false;
    }
    QString para = doc.email;
    // The accounting copy needs three things together: the declaration's option, the company's
    // setting at "2" and an address that is not blank. It is joined to the client's with a
    // semicolon, so the recipient list still has one entry holding both addresses.
    if (conhecimentos_.copia_contabilidade &&
        fiscal::campo_empresa("ENVIA_XML_NFE_CONTABILIDADE") == QLatin1String("2") &&
        !fiscal::campo_empresa("EMAIL_CONTABILIDADE").trimmed().isEmpty()) {
        para += QLatin1Char(';') + fiscal::campo_empresa("EMAIL_CONTABILIDADE").trimmed();
    }
    // A mail refused (no account, the mail program not opened) has said why: a batch ends
    // there rather than closing on its success message.
    return envia_email(
        dm->Firebird, QStringLiteral("Conhecimento de Transporte Nº  ") + QString::number(d.numero),
        corpo_email_cte(d, html), QStringLiteral("HTML"), QStringLiteral("Conhecimento Transporte"),
        {para}, {pdf, CaminhoArquivoXML(doc.identificacao)});
}

// One text for both formats: only the line break and the spacing after the amount differ. The
// number is filled with zeros to nine places, so 123 appears as 000000123. A change of wording
// therefore reaches both kinds of mail at once.
QString corpo_email_cte(const DadosEmailCTe& d, bool html) {
    const QString inicio =
        QStringLiteral("          Você está Recebendo o Conhecimento de Transporte Nº ") +
        completa_zeros_esquerda(QString::number(d.numero), 9) + QStringLiteral(" Série ") +
        QString::number(d.serie) + QStringLiteral(" da ") + d.instituicao +
        QStringLiteral(", no Valor de R$ ") + ui::formataNumero(d.total, QStringLiteral(",0.00"));
    const QString quebra = html ? QStringLiteral("<br />") : QStringLiteral("\r\n");
    return inicio +
           (html ? QStringLiteral(" Reais.<br /><br />") : QStringLiteral(" Reais.\r\n\n")) +
           QStringLiteral("SAUDAÇÕES") + quebra + d.instituicao + quebra + d.endereco +
           QStringLiteral(", ") + d.numero_endereco + quebra + d.bairro + quebra +
           QStringLiteral("CEP: ") + d.cep + QStringLiteral(" - ") + d.cidade +
           QStringLiteral(" - ") + d.estado + quebra + QStringLiteral("FONE: ") + d.fone;
}

QString nome_visualizacao_xml_cte(const QString& identificacao, int numero) {
    // An access key has 44 digits, so the cut drops any further digits the file name carries after
    // it. A row without an identification is named by its number instead: 120 gives "120-cte.xml".
    const QString chave = extrai_somente_numeros(identificacao).left(44);
    return (chave.isEmpty() ? QString::number(numero) : chave) + QStringLiteral("-cte.xml");
}

void registra_tela_gerenciar_cte() {
    // Registers a factory, so the window is built when it is opened and not at start-up. The title
    // is decoded as UTF-8 because the declaration keeps it as a plain literal with accents.
    registerScreen(QString::fromLatin1(kTelaGerenciarCte),
                   QString::fromUtf8(declaracao_cte().lista.titulo), [](QWidget* pai) {
                       return std::make_unique<Tfrmmov_conhecimento_transporte_gerenciar_cte>(pai);
                   });
}

}  // namespace zx::transporte
