#include "pos/recuperacao_venda.h"

#include "app/pos/estado_cupom.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "pos/documentos_vinculados_cupom.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/tef/arquivos_tef.h"
#include "pos/tef/ufuncoes_tef.h"
#include "pos/umov_gera_cupom_fiscal.h"

#include <QFile>

#include <exception>

namespace zx {

QString etapa_venda::item(int seq) {
    return QStringLiteral("Item ") + QString::number(seq);
}

QString etapa_venda::cancela_item(int seq) {
    return QStringLiteral("Cancela Item ") + QString::number(seq);
}

QString etapa_venda::pagamento(const QString& forma) {
    return (QStringLiteral("Pagamento ") + forma).left(30);
}

namespace recuperacao_venda {

const QString kVendaFaturada = QStringLiteral("Faturado");
const QString kVendaCancelada = QStringLiteral("Cancelado");
const QString kVendaAberta = QStringLiteral("Aberto");

// The sale the steps after the first name.
std::optional<VendaAndamento> venda_atual;

bool banco_caixa_pronto() {
    return dm_frente_caixa != nullptr && dm_frente_caixa->Firebird.connected();
}

VendaAndamento venda_do_cupom(db::ClientDataSet& c) {
    VendaAndamento v;
    v.empresa = c.fieldByName("EMPRESA").asInteger();
    v.caixa = c.fieldByName("CAIXA").asString();
    v.ano = c.fieldByName("ANO").asInteger();
    v.numero = c.fieldByName("NUMERO").asInteger();
    v.numero_cupom_fiscal = c.fieldByName("NUMERO_CUPOM_FISCAL").asInteger();
    v.documento = c.fieldByName("DOCUMENTO").asString().trimmed();
    v.serie_documento = c.fieldByName("SERIE_DOCUMENTO").asInteger();
    v.numero_documento = c.fieldByName("NUMERO_DOCUMENTO").asInteger();
    return v;
}

void chave(db::Statement& st, const VendaAndamento& v) {
    st.param("EMPRESA") = v.empresa;
    st.param("CAIXA") = v.caixa;
    st.param("ANO") = v.ano;
    st.param("NUMERO") = v.numero;
}

// The sale's row changed in a short transaction of its own: the coupon's datasets keep theirs,
// and the row must be on disk before the printer or the manager is asked.
template <class Parametros>
void executa_linha(const char* sql, const VendaAndamento& v, Parametros&& parametros) {
    db::Connection& banco = dm_frente_caixa->Firebird;
    db::Transaction tx(banco);
    tx.start();
    db::Statement st(banco, sql, &tx);
    chave(st, v);
    parametros(st);
    st.execute();
    tx.commit();
}

void grava(const VendaAndamento& v) {
    executa_linha(
        "UPDATE OR INSERT INTO MOV_CUPOM_FISCAL_ANDAMENTO (EMPRESA, CAIXA, ANO, NUMERO, "
        "NUMERO_CUPOM_FISCAL, DOCUMENTO, SERIE_DOCUMENTO, NUMERO_DOCUMENTO, ETAPA, DATA_HORA) "
        "VALUES (:EMPRESA, :CAIXA, :ANO, :NUMERO, :COO, :DOCUMENTO, :SERIE, :NUMERO_DOCUMENTO, "
        ":ETAPA, :DATA_HORA) MATCHING (EMPRESA, CAIXA, ANO, NUMERO)",
        v, [&v](db::Statement& st) {
            st.param("COO") = v.numero_cupom_fiscal;
            st.param("DOCUMENTO") = v.documento.isEmpty() ? db::Value() : db::Value(v.documento);
            st.param("SERIE") = v.serie_documento;
            st.param("NUMERO_DOCUMENTO") = v.numero_documento;
            st.param("ETAPA") = v.etapa;
            st.param("DATA_HORA") = relogio();
        });
}

void apaga(const VendaAndamento& v) {
    executa_linha(
        "DELETE FROM MOV_CUPOM_FISCAL_ANDAMENTO WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND "
        "ANO = :ANO AND NUMERO = :NUMERO",
        v, [](db::Statement&) {});
}

}  // namespace recuperacao_venda

using namespace recuperacao_venda;

void grava_etapa_venda(db::ClientDataSet& cupom, const QString& etapa) {
    if (!banco_caixa_pronto()) {
        return;
    }
    VendaAndamento v = venda_do_cupom(cupom);
    v.etapa = etapa;
    grava(v);
    venda_atual = std::move(v);
}

void grava_etapa_venda(const QString& etapa) {
    if (!venda_atual || !banco_caixa_pronto()) {
        return;
    }
    venda_atual->etapa = etapa;
    grava(*venda_atual);
}

void encerra_venda_andamento() {
    if (venda_atual && banco_caixa_pronto()) {
        apaga(*venda_atual);
    }
    venda_atual.reset();
}

void encerra_venda_andamento(db::ClientDataSet& cupom) {
    if (!banco_caixa_pronto() || !cupom.active() || cupom.isEmpty()) {
        return;
    }
    const VendaAndamento v = venda_do_cupom(cupom);
    apaga(v);
    if (venda_atual && venda_atual->empresa == v.empresa && venda_atual->caixa == v.caixa &&
        venda_atual->ano == v.ano && venda_atual->numero == v.numero) {
        venda_atual.reset();
    }
}

std::optional<VendaAndamento> le_venda_andamento() {
    if (!banco_caixa_pronto()) {
        return std::nullopt;
    }
    // Before anyone entered the company is not known yet: the till's rows are this till's.
    const std::string sql = std::string(
                                "SELECT EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, "
                                "DOCUMENTO, SERIE_DOCUMENTO, NUMERO_DOCUMENTO, ETAPA FROM "
                                "MOV_CUPOM_FISCAL_ANDAMENTO WHERE CAIXA = :CAIXA") +
                            (empresa_atual != 0 ? " AND EMPRESA = :EMPRESA" : "") +
                            " ORDER BY ANO, NUMERO";
    db::Statement st(dm_frente_caixa->Firebird, sql);
    if (empresa_atual != 0) {
        st.param("EMPRESA") = empresa_atual;
    }
    st.param("CAIXA") = numero_caixa;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    VendaAndamento v;
    v.empresa = st.field(0).asInteger();
    v.caixa = st.field(1).asString();
    v.ano = st.field(2).asInteger();
    v.numero = st.field(3).asInteger();
    v.numero_cupom_fiscal = st.field(4).asInteger();
    v.documento = st.field(5).asString().trimmed();
    v.serie_documento = st.field(6).asInteger();
    v.numero_documento = st.field(7).asInteger();
    v.etapa = st.field(8).asString().trimmed();
    return v;
}

namespace recuperacao_venda {

// The head row of the sale in flight, when the till module holds other rows after it (the
// linked documents append theirs).
void posiciona_cabecalho() {
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    if (!venda_atual || !c.active() || c.isEmpty() ||
        c.state() != db::ClientDataSet::State::Browse ||
        c.fieldByName("NUMERO").asInteger() == venda_atual->numero) {
        return;
    }
    c.locate("NUMERO", {db::Value(venda_atual->numero)});
}

// Nothing typed for the payment reaches the till: the coupon is kept without payment rows,
// receivables or cheques.
void descarta_pagamentos() {
    Tdm_frente_caixa& f = *dm_frente_caixa;
    for (db::ClientDataSet* ds :
         {&f.cdsit_cupom_fiscal, &f.cdscupom_fiscal_condicao_pagto, &f.cdsit_contas_receber,
          &f.cdscheque_recebido, &f.cdscontas_receber}) {
        if (!ds->active()) {
            continue;
        }
        if (ds->state() != db::ClientDataSet::State::Browse) {
            ds->cancel();
        }
        if (ds->changeCount() > 0) {
            ds->cancelUpdates();
        }
    }
}

// The coupon head's STATUS as the till database holds it.
QString status_gravado(const VendaAndamento& v) {
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT STATUS FROM MOV_CUPOM_FISCAL WHERE EMPRESA = :EMPRESA AND CAIXA = "
                     ":CAIXA AND ANO = :ANO AND NUMERO = :NUMERO");
    chave(st, v);
    st.execute();
    return st.next() ? st.field(0).asString().trimmed() : QString();
}

// The coupon's saved payment rows, titles with their settlements, and the cheques they
// received, inside the caller's transaction on the till.
void apaga_pagamentos(const VendaAndamento& v) {
    db::Connection& banco = dm_frente_caixa->Firebird;
    const auto executa = [&](const char* sql, bool titulo) {
        // In the save's own transaction: it already wrote the head, whose triggers touch these.
        db::Statement st(banco, sql, banco.openTransaction());
        st.param("EMPRESA") = v.empresa;
        st.param("CAIXA") = v.caixa;
        st.param("NUMERO") = v.numero;
        if (titulo) {
            st.param("SERIE") = QString::number(v.ano);
        } else {
            st.param("ANO") = v.ano;
        }
        st.execute();
    };
    executa(
        "DELETE FROM MOV_CHEQUE_RECEBIDO C WHERE C.EMPRESA = :EMPRESA AND C.NUMERO IN (SELECT "
        "I.CHEQUE_RECEBIDO FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = :EMPRESA AND I.CAIXA = "
        ":CAIXA AND I.DOCUMENTO = 'CF' AND I.NUMERO = :NUMERO AND I.SERIE = :SERIE)",
        true);
    executa(
        "DELETE FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND "
        "DOCUMENTO = 'CF' AND NUMERO = :NUMERO AND SERIE = :SERIE",
        true);
    executa(
        "DELETE FROM MOV_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND "
        "DOCUMENTO = 'CF' AND NUMERO = :NUMERO AND SERIE = :SERIE",
        true);
    executa(
        "DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA "
        "AND ANO = :ANO AND NUMERO = :NUMERO",
        false);
}

}  // namespace recuperacao_venda

bool desfaz_venda_cupom(const std::function<void()>& desfaz_tef, bool cupom_na_impressora) {
    posiciona_cabecalho();
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    if (desfaz_tef) {
        grava_etapa_venda(c, etapa_venda::kDesfazTef);
        desfaz_tef();
    }
    if (cupom_na_impressora) {
        grava_etapa_venda(c, etapa_venda::kCancelamento);
        bool cancelado = false;
        do {
            confirmado = false;
            erro_impressora_fiscal = false;
            ecf::inicia_modo_tef_impressora_fiscal();
            cancelado = ecf::cancela_cupom_impressora_fiscal();
        } while (confirmado);
        ecf::finaliza_modo_tef_impressora_fiscal();
        if (!cancelado || erro_impressora_fiscal) {
            return false;
        }
        // A cut from here on finds nothing left to cancel on the printer.
        grava_etapa_venda(c, etapa_venda::kCanceladoImpressora);
    }
    descarta_pagamentos();
    // A coupon already recorded takes its payment rows, titles and cheques out with its status.
    const VendaAndamento venda = venda_do_cupom(c);
    if (status_gravado(venda) == kVendaFaturada) {
        marca_cupom_cancelado_caixa([&venda] { apaga_pagamentos(venda); });
    } else {
        marca_cupom_cancelado_caixa();
    }
    if (erro_gravacao) {
        return false;
    }
    encerra_venda_andamento(c);
    return true;
}

namespace recuperacao_venda {

// The reply of the manager in use, field by field ("002-000" ...); empty without a reply.
QString campo_resposta_tef(const QString& campo) {
    const PerfilTef perfil = perfil_tef(obtem_operadora_tef());
    if (!perfil.valido() || !QFile::exists(perfil.resposta())) {
        return {};
    }
    const QString prefixo = campo + QStringLiteral(" = ");
    for (const QString& linha : tef_interno::le_linhas(perfil.resposta())) {
        if (linha.startsWith(prefixo)) {
            return linha.mid(prefixo.size()).trimmed();
        }
    }
    return {};
}

QString status_cupom_por_coo(db::Connection& banco, int coo) {
    db::Statement st(banco,
                     "SELECT FIRST 1 STATUS FROM MOV_CUPOM_FISCAL WHERE EMPRESA = :EMPRESA AND "
                     "CAIXA = :CAIXA AND NUMERO_CUPOM_FISCAL = :COO AND TIPO_DOCUMENTO = 'RV' "
                     "ORDER BY ANO DESC, NUMERO DESC");
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = numero_caixa;
    st.param("COO") = coo;
    st.execute();
    return st.next() ? st.field(0).asString().trimmed() : QString();
}

// The coupon a transaction paid, by the COO its request carried: the till's own rows first,
// the server's once the transfer took it.
QString status_cupom_transacao(int coo) {
    if (coo <= 0) {
        return {};
    }
    QString status = status_cupom_por_coo(dm_frente_caixa->Firebird, coo);
    if (status.isEmpty() && dm != nullptr && !modo_off_line && !falha_conexao_servidor &&
        dm->Firebird.connected()) {
        try {
            status = status_cupom_por_coo(dm->Firebird, coo);
        } catch (const std::exception&) {
            // An unreachable server knows nothing: the transaction is undone.
        }
    }
    return status;
}

}  // namespace recuperacao_venda

bool resolve_pendencia_tef_cupom() {
    const QString pendencia = pendencia_tef();
    if (pendencia.isEmpty()) {
        return true;
    }
    if (pendencia != kTransacaoPendenteTef) {
        return resolve_transacao_pendente_tef(false);
    }
    const int coo = (QStringLiteral("0") + campo_resposta_tef(QStringLiteral("002-000"))).toInt();
    return resolve_transacao_pendente_tef(status_cupom_transacao(coo) == kVendaFaturada);
}

namespace recuperacao_venda {

// No window is open at start: the vouchers print without a screen to update.
class TelaRecuperacao : public TelaDocumentosVinculados {
public:
    void mostra_totais_fixos(double, double) override {}
    QLabel* rotulo_mensagem_operador() override { return nullptr; }
    void habilita_formas_pagamento() override {}
};

QString numero_cupom_texto(const VendaAndamento& v) {
    return QString::number(v.numero_cupom_fiscal);
}

void abre_cabecalho(const VendaAndamento& v) {
    Tdm_frente_caixa& f = *dm_frente_caixa;
    for (db::ClientDataSet* ds : {&f.cdsit_cupom_fiscal, &f.cdscupom_fiscal}) {
        if (ds->state() == db::ClientDataSet::State::Insert ||
            ds->state() == db::ClientDataSet::State::Edit) {
            ds->cancel();
        }
        if (ds->active() && ds->changeCount() > 0) {
            ds->cancelUpdates();
        }
        ds->close();
    }
    for (db::Provider* p : {&f.MOV_CUPOM_FISCAL, &f.MOV_IT_CUPOM_FISCAL}) {
        p->param("EMPRESA") = v.empresa;
        p->param("CAIXA") = v.caixa;
        p->param("ANO") = v.ano;
        p->param("NUMERO") = v.numero;
    }
    f.cdscupom_fiscal.open();
}

// The item's STATUS in the till, empty when it was never saved.
QString status_item(const VendaAndamento& v, int seq) {
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT STATUS FROM MOV_IT_CUPOM_FISCAL WHERE EMPRESA = :EMPRESA AND "
                     "CAIXA = :CAIXA AND ANO = :ANO AND NUMERO = :NUMERO AND SEQ = :SEQ");
    chave(st, v);
    st.param("SEQ") = seq;
    st.execute();
    return st.next() ? st.field(0).asString().trimmed() : QString();
}

// A step whose outcome the till holds is over: an item saved, an item's cancellation saved.
// Anything else was cut while the printer or the manager worked on it.
bool etapa_em_voo(const VendaAndamento& v) {
    const QString item = QStringLiteral("Item ");
    const QString cancela = QStringLiteral("Cancela Item ");
    if (v.etapa.startsWith(item)) {
        return status_item(v, v.etapa.mid(item.size()).toInt()).isEmpty();
    }
    if (v.etapa.startsWith(cancela)) {
        return status_item(v, v.etapa.mid(cancela.size()).toInt()) != kVendaCancelada;
    }
    return true;
}

// The printer's COO, -1 when it does not answer.
int coo_impressora() {
    erro_impressora_fiscal = false;
    QString coo;
    ecf::le_numero_cupom_impressora_fiscal(coo);
    if (erro_impressora_fiscal) {
        return -1;
    }
    return (QStringLiteral("0") + coo.trimmed()).toInt();
}

// The head a cut before the first save left unwritten, as the till module makes a new one: no
// printer counters read, the key and the COO of the sale in flight.
void cria_cabecalho(const VendaAndamento& v) {
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    const bool ignora = ignora_contadores_cupom;
    const QString tipo_cupom = tipo_documento_cupom;
    const QString tipo = tipo_documento;
    const QString serie = serie_documento;
    const int numero = numero_documento;
    const int cliente = cliente_selecionado;
    const QString observacao = observacao_documento;
    ignora_contadores_cupom = true;
    tipo_documento_cupom = QStringLiteral("RV");
    tipo_documento = v.documento;
    serie_documento = QString::number(v.serie_documento);
    numero_documento = v.numero_documento;
    cliente_selecionado = 0;
    observacao_documento.clear();
    const auto restaura = [&] {
        ignora_contadores_cupom = ignora;
        tipo_documento_cupom = tipo_cupom;
        tipo_documento = tipo;
        serie_documento = serie;
        numero_documento = numero;
        cliente_selecionado = cliente;
        observacao_documento = observacao;
    };
    try {
        c.append();
        c.fieldByName("EMPRESA").setValue(v.empresa);
        c.fieldByName("CAIXA").setAsString(v.caixa);
        c.fieldByName("ANO").setValue(v.ano);
        c.fieldByName("NUMERO").setValue(v.numero);
        c.fieldByName("NUMERO_CUPOM_FISCAL").setValue(v.numero_cupom_fiscal);
        c.post();
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

// The operator told what became of the coupon, by its number.
void avisa(const VendaAndamento& v, const QString& texto) {
    mostra_mensagem(QStringLiteral("A Venda do Cupom Fiscal Nº ") + numero_cupom_texto(v) +
                    QLatin1Char(' ') + texto);
}

RecuperacaoVenda pendente(const VendaAndamento& v) {
    mostra_mensagem(
        QStringLiteral("Não Foi Possível Concluir a Venda Interrompida do Cupom Fiscal Nº ") +
        numero_cupom_texto(v) +
        QStringLiteral(".\r\rVerifique a Impressora Fiscal e o Gerenciador TEF e Tente "
                       "Novamente."));
    return RecuperacaoVenda::Pendente;
}

// Not recorded "Faturado": the card undone, the printer's coupon cancelled when the printer
// shows it, the till's row "Cancelado".
RecuperacaoVenda desfaz(const VendaAndamento& v, bool cabecalho) {
    bool na_impressora = false;
    if (v.etapa != etapa_venda::kCanceladoImpressora) {
        const int coo = coo_impressora();
        if (coo < 0) {
            return pendente(v);
        }
        // The printer moved past the COO read when the head was made: the coupon was opened
        // (the head holds that COO + 1, a Daruma's as read), and nothing printed after a sale
        // cut half way.
        const int lido = marca_impressora_fiscal == QLatin1String("DARUMA")
                             ? v.numero_cupom_fiscal
                             : v.numero_cupom_fiscal - 1;
        na_impressora = v.numero_cupom_fiscal > 0 && coo > lido;
    }
    if (!cabecalho) {
        if (!na_impressora) {
            // Cut before the printer opened it: there is no coupon anywhere.
            encerra_venda_andamento();
            return RecuperacaoVenda::Nenhuma;
        }
        cria_cabecalho(v);
    }
    const bool tef = pendencia_tef() == kTransacaoPendenteTef;
    if (!desfaz_venda_cupom([] { resolve_pendencia_tef_cupom(); }, na_impressora)) {
        // Documents printed after it, or a cancellation the cut caught after the printer took
        // it: the printer will never cancel it now, and the till must not keep it waiting for
        // ever.
        const bool perdido =
            v.etapa == etapa_venda::kCancelamento || coo_impressora() > v.numero_cupom_fiscal;
        if (!na_impressora || !perdido || !desfaz_venda_cupom(nullptr, false)) {
            return pendente(v);
        }
        avisa(v, QStringLiteral("foi Interrompida e o Cupom não Pôde ser Cancelado na Impressora "
                                "Fiscal: foi Cancelado no Caixa.\r\rVerifique a Impressora "
                                "Fiscal."));
        return RecuperacaoVenda::Desfeita;
    }
    avisa(v, QStringLiteral("foi Interrompida antes de ser Concluída e o Cupom foi Cancelado") +
                 (tef ? QStringLiteral(", com a Transação TEF Desfeita") : QString()) +
                 QStringLiteral(".\r\rInicie a Venda Novamente."));
    return RecuperacaoVenda::Desfeita;
}

// The coupon's TEF voucher is recorded as a document of its own.
bool comprovante_tef_gravado(const VendaAndamento& v) {
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT FIRST 1 NUMERO FROM MOV_CUPOM_FISCAL WHERE EMPRESA = :EMPRESA AND "
                     "CAIXA = :CAIXA AND ANO = :ANO AND NUMERO > :NUMERO AND "
                     "CAPPTA_COMPROVANTE_CUPOM_REF = :COO");
    chave(st, v);
    st.param("COO") = v.numero_cupom_fiscal;
    st.execute();
    return st.next();
}

struct PagamentosCupom {
    bool cartao_tef = false;
    double crediario = 0;
    double convenio = 0;
};

PagamentosCupom le_pagamentos(const VendaAndamento& v) {
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT CONDICAO_PAGAMENTO, VALOR FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO "
                     "WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND ANO = :ANO AND "
                     "NUMERO = :NUMERO");
    chave(st, v);
    st.execute();
    PagamentosCupom p;
    while (st.next()) {
        const int condicao = st.field(0).asInteger();
        const double valor = st.field(1).asDouble();
        switch (condicao) {
            case 1:  // cash
            case 3:  // cheque
            case 7:  // SCCARD, never through TEF
                break;
            case 4:
            case 5:
            case 6:
            case 9:
            case 10:
                p.cartao_tef = true;
                break;
            case 8:
                p.convenio += valor;
                break;
            default:
                p.crediario += valor;
        }
    }
    return p;
}

bool arquivos_comprovante_tef() {
    for (const QString& arquivo : kComprovantesTef) {
        if (QFile::exists(caminho_local_tef(arquivo))) {
            return true;
        }
    }
    return false;
}

// A voucher the cut left open on the printer is closed as it stands (nothing is said when
// none is open), so that the printer takes the next document.
void fecha_comprovante_interrompido() {
    const bool silencio = ecf::silencia_erro_impressora;
    ecf::silencia_erro_impressora = true;
    erro_impressora_fiscal = false;
    ecf::fecha_comprovante_nao_fiscal_vinculado();
    if (erro_impressora_fiscal) {
        // Not a linked voucher: its second copy, a management report, was printing.
        erro_impressora_fiscal = false;
        ecf::fecha_relatorio_gerencial();
    }
    ecf::silencia_erro_impressora = silencio;
    erro_impressora_fiscal = false;
}

// Recorded "Faturado": the card voucher not yet printed goes out as a management report and the
// transaction is confirmed; the other linked documents are offered.
RecuperacaoVenda completa(const VendaAndamento& v) {
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    const PagamentosCupom pagamentos = le_pagamentos(v);
    CupomDocumentosVinculados d = le_cupom_documentos_vinculados(c);
    d.valor_crediario = pagamentos.crediario;
    d.valor_convenio = pagamentos.convenio;
    QString feito;
    if (pendencia_tef() == kTransacaoPendenteTef) {
        const bool impresso = v.etapa == etapa_venda::kConfirmacaoTef || comprovante_tef_gravado(v);
        if (!impresso && arquivos_comprovante_tef()) {
            d.tef_cartao = pagamentos.cartao_tef;
            d.tef_cheque = !pagamentos.cartao_tef;
            valor_transacao_tef = campo_resposta_tef(QStringLiteral("003-000"));
            d.valor_complementar_tef = campo_resposta_tef(QStringLiteral("200-000"));
            if (d.valor_complementar_tef.isEmpty()) {
                d.valor_complementar_tef = QStringLiteral("0");
            }
            d.valor_cheque_consulta = valor_transacao_tef.toDouble() / 100.0;
            numero_cupom_transacao_tef = campo_resposta_tef(QStringLiteral("002-000"));
            data_hora_transacao_tef = relogio();
            comprovante_tef_disponivel = true;
            if (v.etapa == etapa_venda::kComprovanteTef) {
                fecha_comprovante_interrompido();
            }
            TelaRecuperacao tela;
            const FimDocumentosVinculados fim = imprime_comprovante_tef_cupom(d, tela, true);
            ecf::finaliza_modo_tef_impressora_fiscal();
            if (fim == FimDocumentosVinculados::CupomCancelado) {
                abre_cabecalho(v);
                if (!desfaz_venda_cupom(nullptr, false)) {
                    return pendente(v);
                }
                avisa(v, QStringLiteral("foi Interrompida e o Comprovante TEF não Pôde ser "
                                        "Impresso: o Cupom foi Cancelado e a Transação TEF "
                                        "Desfeita."));
                return RecuperacaoVenda::Desfeita;
            }
            if (fim != FimDocumentosVinculados::Concluidos || !pendencia_tef().isEmpty()) {
                return pendente(v);
            }
            feito = QStringLiteral(
                ": o Comprovante TEF foi Impresso como Relatório Gerencial e "
                "a Transação TEF Confirmada");
        } else {
            grava_etapa_venda(etapa_venda::kConfirmacaoTef);
            if (!resolve_transacao_pendente_tef(true)) {
                return pendente(v);
            }
            feito = QStringLiteral(": a Transação TEF foi Confirmada");
        }
    }
    // The store-credit and agreement vouchers offered as the sale offers them (the company's
    // setting asks, prints or skips).
    if (d.valor_crediario > 0 || d.valor_convenio > 0) {
        grava_etapa_venda(etapa_venda::kDocumentosVinculados);
        imprime_comprovantes_crediario_convenio_cupom(d);
        ecf::finaliza_modo_tef_impressora_fiscal();
    }
    encerra_venda_andamento();
    avisa(v, QStringLiteral("foi Interrompida depois de Gravada e foi Concluída") + feito +
                 QStringLiteral("."));
    return RecuperacaoVenda::Concluida;
}

RecuperacaoVenda recupera(const VendaAndamento& v) {
    venda_atual = v;
    abre_cabecalho(v);
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    const QString status = c.isEmpty() ? QString() : c.fieldByName("STATUS").asString().trimmed();
    if (status == kVendaFaturada && v.etapa != etapa_venda::kDesfazTef &&
        v.etapa != etapa_venda::kCancelamento && v.etapa != etapa_venda::kCanceladoImpressora) {
        return completa(v);
    }
    if (status == kVendaCancelada) {
        // Marked before the cut: only its card and its row are left.
        resolve_pendencia_tef_cupom();
        encerra_venda_andamento();
        return RecuperacaoVenda::Desfeita;
    }
    if (status == kVendaFaturada) {
        // Its voucher failed and the sale was being undone: the card goes, whatever the row says.
        const bool na_impressora = v.etapa != etapa_venda::kCanceladoImpressora;
        if (!desfaz_venda_cupom([] { resolve_transacao_pendente_tef(false); }, na_impressora)) {
            return pendente(v);
        }
        avisa(v, QStringLiteral("foi Interrompida e o Cupom foi Cancelado, com a Transação TEF "
                                "Desfeita."));
        return RecuperacaoVenda::Desfeita;
    }
    if (c.isEmpty() && v.etapa != etapa_venda::kAbertura && v.etapa != etapa_venda::item(1)) {
        // The head was saved with the first item: a row without it names a coupon the till no
        // longer holds.
        encerra_venda_andamento();
        return RecuperacaoVenda::Nenhuma;
    }
    if (status == kVendaAberta && !etapa_em_voo(v)) {
        // Left between two steps: the generator offers it to the same document.
        encerra_venda_andamento();
        return RecuperacaoVenda::Continuacao;
    }
    return desfaz(v, !c.isEmpty());
}

}  // namespace recuperacao_venda

RecuperacaoVenda recupera_venda_interrompida() {
    if (!banco_caixa_pronto()) {
        return RecuperacaoVenda::Nenhuma;
    }
    // At start no one has entered yet: the sale's own company stands for the session's.
    const int empresa = empresa_atual;
    RecuperacaoVenda resultado = RecuperacaoVenda::Nenhuma;
    try {
        std::optional<VendaAndamento> v = le_venda_andamento();
        if (empresa_atual == 0 && v) {
            empresa_atual = v->empresa;
        }
        if (empresa_atual != 0) {
            carrega_dados_sessao_frente_caixa();
            // A card the manager approved after the run died is settled with its sale.
            adota_resposta_aprovada_tef();
        }
        while (v) {
            resultado = recupera(*v);
            if (resultado == RecuperacaoVenda::Pendente) {
                break;
            }
            const std::optional<VendaAndamento> seguinte = le_venda_andamento();
            if (seguinte && seguinte->numero == v->numero && seguinte->ano == v->ano) {
                break;  // nothing more can be done for it now
            }
            v = seguinte;
        }
        // A transaction no sale row names is settled by its coupon too.
        if (resultado != RecuperacaoVenda::Pendente && empresa_atual != 0) {
            resolve_pendencia_tef_cupom();
        }
    } catch (const Abort&) {
        resultado = RecuperacaoVenda::Pendente;
    } catch (const std::exception& e) {
        trata_erro_aplicacao(e);
        resultado = RecuperacaoVenda::Pendente;
    }
    venda_atual.reset();
    empresa_atual = empresa;
    return resultado;
}

namespace recuperacao_venda {

// A coupon the till keeps "Aberto" is the generator's to continue, on the printer too.
bool cupom_aberto_no_caixa() {
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT FIRST 1 NUMERO FROM MOV_CUPOM_FISCAL WHERE CAIXA = :CAIXA AND "
                     "STATUS = 'Aberto'");
    st.param("CAIXA") = numero_caixa;
    st.execute();
    return st.next();
}

void registra_documento_fechado(const QString& funcao, const QString& feito) {
    grava_log_erro_ecf(funcao, feito);
    mostra_mensagem(feito + QStringLiteral("\r\rO Caixa já Pode Iniciar a Próxima Venda."));
}

}  // namespace recuperacao_venda

void fecha_documento_deixado_aberto(RecuperacaoVenda recuperacao) {
    using ecf::DocumentoAbertoEcf;
    const DocumentoAbertoEcf documento = ecf::fecha_documento_aberto_impressora_fiscal();
    const auto numero = [] {
        const int coo = coo_impressora();
        return coo > 0 ? QStringLiteral(" Nº ") + QString::number(coo) : QString();
    };
    // The library function that ended it, as the log names printer calls.
    const auto funcao = [](const char* fecha) {
        if (marca_impressora_fiscal == QLatin1String("EPSON")) {
            return QStringLiteral("EPSON_NaoFiscal_Fechar_Relatorio_Gerencial");
        }
        return (marca_impressora_fiscal == QLatin1String("DARUMA")
                    ? QStringLiteral("Daruma_FI_")
                    : QStringLiteral("Bematech_FI_")) +
               QLatin1String(fecha);
    };
    const auto fechado = [&](const char* fecha, const QString& nome) {
        registra_documento_fechado(funcao(fecha),
                                   nome + numero() +
                                       QStringLiteral(" Ficou Aberto na Impressora Fiscal por uma "
                                                      "Venda Interrompida e foi Fechado ao "
                                                      "Iniciar o Caixa."));
    };
    switch (documento) {
        case DocumentoAbertoEcf::Vinculado:
            fechado("FechaComprovanteNaoFiscalVinculado",
                    QStringLiteral("O Comprovante Não Fiscal Vinculado"));
            break;
        case DocumentoAbertoEcf::Gerencial:
            fechado("FechaRelatorioGerencial", QStringLiteral("O Relatório Gerencial"));
            break;
        case DocumentoAbertoEcf::CupomFiscal: {
            // A sale still to settle, or a coupon the generator continues, keeps it.
            if (recuperacao == RecuperacaoVenda::Pendente || le_venda_andamento() ||
                cupom_aberto_no_caixa()) {
                break;
            }
            const QString n = numero();
            const bool silencio = ecf::silencia_erro_impressora;
            ecf::silencia_erro_impressora = true;
            const bool cancelado = ecf::cancela_cupom_impressora_fiscal();
            ecf::silencia_erro_impressora = silencio;
            erro_impressora_fiscal = false;
            registra_documento_fechado(
                marca_impressora_fiscal == QLatin1String("EPSON")
                    ? QStringLiteral("EPSON_Fiscal_Cancelar_Cupom")
                    : funcao(marca_impressora_fiscal == QLatin1String("BEMATECH") &&
                                     ecf::bematech_mfd()
                                 ? "CancelaCupomMFD"
                                 : "CancelaCupom"),
                QStringLiteral("O Cupom Fiscal") + n +
                    (cancelado ? QStringLiteral(" Ficou Aberto na Impressora Fiscal sem Venda no "
                                                "Caixa e foi Cancelado ao Iniciar o Caixa.")
                               : QStringLiteral(" Ficou Aberto na Impressora Fiscal sem Venda no "
                                                "Caixa e não Pôde ser Cancelado.\r\rVerifique a "
                                                "Impressora Fiscal.")));
            break;
        }
        case DocumentoAbertoEcf::Nenhum:
        case DocumentoAbertoEcf::SemResposta:
            break;
    }
}

}  // namespace zx
