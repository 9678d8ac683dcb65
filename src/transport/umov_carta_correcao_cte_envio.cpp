// The sending of a CT-e correction letter: its event built from the stored letter, sent through
// the CT-e component, and the authority's answer stored in the letter by its key.

#include "transport/umov_carta_correcao_cte.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/xml/datahora.h"
#include "forms/movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "sales/carta_correcao_evento.h"
#include "transport/rotinas_transporte.h"

#include <QTableView>

namespace zx::transporte {
namespace {

const QString kStatusCartaCteAutorizada = QStringLiteral("CCE Autorizada");

// The registered field's group and name; a field deleted meanwhile gives empty ones.
CorrecaoCartaCte campo_registrado_carta_cte(int codigo, const QString& valor) {
    // A correction row holds just the code of its field, so the group and name are looked up here
    // when the letter is sent, while the value is handed over unchanged. When no row answers to
    // the code, c.valor is still filled and the correction still goes into the event.
    db::Statement st(dm->Firebird,
                     "SELECT GRUPO_CAMPO, NOME_CAMPO FROM CAD_CAMPOS_CARTA_CORRECAO_CTE WHERE "
                     "CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo;
    st.execute();
    CorrecaoCartaCte c;
    c.valor = valor;
    if (st.next()) {
        c.grupo = st.field(0).asString().trimmed();
        c.campo = st.field(1).asString().trimmed();
    }
    st.close();
    return c;
}

}  // namespace

void monta_evento_carta_correcao_cte(fiscal::cte::TZxCTe& cte,
                                     const EventoCartaCorrecaoCte& carta) {
    // The batch belongs to the shared CT-e component and keeps its events between calls. Emptying
    // it first leaves exactly one event, which is why gera_carta_correcao() can take the answer
    // from front().
    fiscal::cte::TEventoCTe& lote = cte.EventoCTe();
    lote.Evento.clear();
    lote.Evento.emplace_back();
    fiscal::cte::TInfEventoCTe& e = lote.Evento.back().InfEvento;
    e.chCTe = carta.chave.toStdString();
    e.CNPJ = carta.cnpj.toStdString();
    const QDate d = carta.emissao.date();
    const QTime t = carta.emissao.time();
    e.dhEvento =
        fiscal::CodificaDataHora(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    e.tpEvento = fiscal::tevCCe;
    e.nSeqEvento = carta.seq;
    e.tpAmb = carta.producao ? fiscal::taProducao : fiscal::taHomologacao;
    e.detEvento.DefineXCondUso({});
    for (const CorrecaoCartaCte& c : carta.correcoes) {
        // The reference points into a growing container, so it is valid just until the next
        // emplace_back; each turn of the loop takes a fresh one and fills it at once.
        fiscal::cte::TInfCorrecaoCTe& i = e.detEvento.infCorrecao.emplace_back();
        i.grupoAlterado = c.grupo.toStdString();
        i.campoAlterado = c.campo.toStdString();
        i.valorAlterado = c.valor.toStdString();
    }
}

int Tfrmmov_carta_correcao_cte::proximo_lote() {
    return proximo_lote_carta_correcao(dm->Firebird, "MOV_CARTA_CORRECAO_CTE", empresa_atual);
}

void Tfrmmov_carta_correcao_cte::gera_carta_correcao() {
    db::ClientDataSet& c = cabecalho();
    // "CCE Autorizada" alone stops here. A letter left as "CCE Enviada" passes and can be sent
    // again.
    if (texto_campo_transporte(c.fieldByName("STATUS")) == kStatusCartaCteAutorizada) {
        mostra_mensagem(
            QStringLiteral("A Carta de Correção do CTe já se encontra Autorizada. Verifique..."));
        tabela(0)->setFocus();
        return;
    }
    if (!mostra_confirmacao(QStringLiteral(
            "Desejas Gerar o Arquivo XML da Carta de Correção Eletrônica do CTe?"))) {
        return;
    }
    inicia_barra_progresso(0, QStringLiteral("Gerando o Arquivo XML da CC do CT-e. Aguarde..."));
    const FimBarraProgresso fim;

    fiscal::cte::TZxCTe& cte = fiscal::componentes_fiscais().ZxCTe;
    const int lote = proximo_lote();
    QString falha;
    bool enviado = false;
    // An earlier batch's answer must not pass for this letter's.
    cte.EventoCTe().Evento.clear();
    // Loading the document, building the event and sending it share one try block, so a missing
    // file and a failed transmission end alike: enviado stays false, the exception's text lands in
    // falha, and the branch below reports it.
    try {
        // The CT-e read again, as stored.
        const QString ident =
            le_conhecimento(c.fieldByName("SERIE").asInteger(), c.fieldByName("NUMERO").asInteger())
                .identificacao;
        fiscal::configura_componente_cte();
        cte.Conhecimentos.Clear();
        // A missing file raises its own error, which ends the sending.
        cte.Conhecimentos.CarregaArquivo(
            (fiscal::pasta_documentos_cte() + QLatin1Char('/') + ident).toStdString());

        EventoCartaCorrecaoCte carta;
        // The CT-e access key has 44 digits, and the stored identification begins with it. The
        // whole identification names the file to load, while the event takes the key alone.
        carta.chave = ident.left(44);
        carta.cnpj = extrai_somente_numeros(fiscal::campo_empresa("CNPJ_CPF"));
        carta.emissao = c.fieldByName("EMISSAO").asDateTime();
        carta.seq = c.fieldByName("SEQ").asInteger();
        carta.producao = fiscal::campo_empresa("AMBIENTE_CTE") == QLatin1String("Produção");
        db::ClientDataSet linhas;
        // A cloned cursor walks the corrections, so the row selected in the grid does not move
        // during the sending.
        linhas.cloneCursor(registro().detalhe(0));
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            // A correction without a field code is looked up as 0 instead of being dropped, so the
            // event has as many corrections as the grid has rows.
            const db::Field& codigo = linhas.fieldByName("CAMPO_CORRECAO");
            carta.correcoes.push_back(
                campo_registrado_carta_cte(codigo.isNull() ? 0 : codigo.asInteger(),
                                           linhas.fieldByName("VALOR_CORRECAO").asString()));
        }
        monta_evento_carta_correcao_cte(cte, carta);
        enviado = cte.EnviaEvento(lote);
    } catch (const std::exception& e) {
        falha = QString::fromStdString(e.what());
    }
    const auto& eventos = cte.EventoCTe().Evento;
    if (!enviado || eventos.empty()) {
        // Nothing of an answer is kept: the letter stays pending and can be sent again.
        const fiscal::cte::TRetInfEventoCTe* r =
            eventos.empty() ? nullptr : &eventos.front().RetInfEvento;
        // The authority's reason wins when it came with a status code and a text. Otherwise the
        // exception's message is shown, and that is empty when EnviaEvento returned false without
        // throwing.
        const QString razao =
            r && r->cStat != 0 && !r->xMotivo.empty() ? QString::fromStdString(r->xMotivo) : falha;
        mostra_mensagem(
            QStringLiteral(
                "O Sistema Encontrou Problemas ao Enviar a Carta de Correção Eletrônica do CTe. "
                "Verifique...\r\rMotivo..: ") +
            razao);
        return;
    }
    const fiscal::cte::TRetInfEventoCTe& r = cte.EventoCTe().Evento.front().RetInfEvento;
    const QString protocolo = QString::fromStdString(r.nProt);

    // The record is locked and released for editing before the header is touched, and the answer
    // is written only after the sending succeeded, so a failed sending changes no column of the
    // letter.
    bloqueiaRegistro();
    registro().libera();
    libera_edicao_campos();
    c.edit();
    // Status 135 means the event was registered and linked to the CT-e, and gives "CCE
    // Autorizada". Another code, such as 136, gives "CCE Enviada", which the check at the top lets
    // through again.
    c.fieldByName("STATUS").setValue(r.cStat == 135 ? kStatusCartaCteAutorizada
                                                    : QStringLiteral("CCE Enviada"));
    c.fieldByName("LOTE_CCE").setValue(lote);
    c.fieldByName("IDENTIFICACAO_XML").setValue(QString::fromStdString(r.chCTe));
    c.fieldByName("PROTOCOLO_ENVIO_CCE").setValue(protocolo);
    c.fieldByName("ARQUIVO_XML").setValue(QString::fromStdString(r.XML));
    c.post();
    // The row is written by the key it is stored under, in a save of its own.
    grava_resposta_carta_correcao([this] { return registro().grava(); }, protocolo);
}

}  // namespace zx::transporte
