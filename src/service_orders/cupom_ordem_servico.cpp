#include "service_orders/cupom_ordem_servico.h"

#include "app/pos/estado_cupom.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "sales/cupom_fiscal_documento.h"
#include "sales/repasse_titulos.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zx::ordem_servico {
namespace cupom_detalhe {

const QString kSeEncontra = QStringLiteral("A Ordem de Serviço do Cliente se encontra ");

// One order item as the receipt takes it, cancelled ones included.
struct ItemCupom {
    int seq = 0;
    bool cancelado = false;
    ItemCupomDocumento valores;
};

// The coupon's key as the order records it.
struct ChaveCupom {
    QString caixa;
    int ano = 0;
    int numero = 0;
    int numero_cupom_fiscal = 0;         // COO
    std::vector<QString> totalizadores;  // of its items, in their order
};

// Every item of the order by SEQ: the window lists only the live ones, the coupon sells and
// cancels the cancelled ones too. The tax columns are the product's, as the window reads them.
std::vector<ItemCupom> itens_ordem(db::Connection& banco, int numero) {
    db::Statement st(banco, R"sql(
        SELECT I.SEQ, I.PRODUTO, I.CODIGO_BARRA, I.DESCRICAO_PRODUTO, I.REFERENCIA_PRODUTO,
               I.UNIDADE_PRODUTO, P.TRIBUTO_ICMS, P.PIS_COFINS, P.TIPO, P.TIPO_INDICADOR_CALCULO,
               P.TIPO_MERCADORIA_MANUFATURADA, I.VALOR_ORIGINAL, I.QUANTIDADE,
               I.PERCENTUAL_DESCONTO, P.ALIQUOTA_ICMS, I.PRECO_CUSTO, I.CUSTO_MEDIO,
               I.ITEM_CANCELADO
          FROM MOV_IT_ORDEM_SERVICO I
          LEFT OUTER JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO
         WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
         ORDER BY I.SEQ)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    std::vector<ItemCupom> itens;
    while (st.next()) {
        ItemCupom i;
        i.seq = st.field(0).asInteger();
        ItemCupomDocumento& v = i.valores;
        v.codigo = st.field(1).asInteger();
        v.codigo_barra = st.field(2).asString();
        v.descricao = st.field(3).asString();
        v.referencia = st.field(4).asString();
        v.unidade = st.field(5).asString();
        v.tributo_icms = st.field(6).asString();
        v.pis_cofins = st.field(7).asString();
        v.tipo = st.field(8).asString();
        v.indicador_calculo = st.field(9).asString();
        v.mercadoria_manufaturada = st.field(10).asString();
        v.valor_unitario = st.field(11).asDouble();
        v.quantidade = st.field(12).asDouble();
        v.percentual_desconto = st.field(13).asDouble();
        v.aliquota_icms = st.field(14).asDouble();
        v.preco_custo = st.field(15).asDouble();
        v.custo_medio = st.field(16).asDouble();
        i.cancelado = st.field(17).asString() == QLatin1String("Sim");
        itens.push_back(i);
    }
    return itens;
}

// The paid coupon of the order in one database (the till keeps it until the transfer).
std::optional<ChaveCupom> cupom_faturado_ordem(db::Connection& banco, int numero) {
    if (!banco.connected()) {
        return std::nullopt;
    }
    ChaveCupom c;
    {
        db::Statement st(banco, R"sql(
            SELECT FIRST 1 CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL FROM MOV_CUPOM_FISCAL
             WHERE EMPRESA = :EMPRESA AND DOCUMENTO = 'OS' AND NUMERO_DOCUMENTO = :NUMERO
               AND STATUS = 'Faturado'
             ORDER BY ANO DESC, NUMERO DESC)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        if (!st.next()) {
            return std::nullopt;
        }
        c.caixa = st.field(0).asString();
        c.ano = st.field(1).asInteger();
        c.numero = st.field(2).asInteger();
        c.numero_cupom_fiscal = st.field(3).asInteger();
    }
    db::Statement st(banco, R"sql(
        SELECT TOTALIZADOR_PARCIAL FROM MOV_IT_CUPOM_FISCAL
         WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND ANO = :ANO AND NUMERO = :NUMERO
         ORDER BY SEQ)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = c.caixa;
    st.param("ANO") = c.ano;
    st.param("NUMERO") = c.numero;
    st.execute();
    while (st.next()) {
        c.totalizadores.push_back(st.field(0).asString());
    }
    return c;
}

// The coupon already paid for this order, on the till (then moved to the server) or on the
// server: a failed save after it must not lead to a second coupon charged.
std::optional<ChaveCupom> cupom_existente(int numero) {
    if (dm_frente_caixa != nullptr) {
        if (std::optional<ChaveCupom> c = cupom_faturado_ordem(dm_frente_caixa->Firebird, numero)) {
            dm_frente_caixa->transfere_dados_servidor();
            return c;
        }
    }
    return cupom_faturado_ordem(dm->Firebird, numero);
}

// MOV_IT_ORDEM_SERVICO's partial totalizers of the order, every item (the window lists only the
// live ones), written in the order's own save.
class TotalizadoresItens {
public:
    TotalizadoresItens(db::Connection& banco, int numero)
        : provider_(banco, "MOV_IT_ORDEM_SERVICO") {
        provider_.setSql(
            "SELECT EMPRESA, NUMERO, SEQ, TOTALIZADOR_PARCIAL FROM MOV_IT_ORDEM_SERVICO "
            "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQ");
        provider_.param("EMPRESA") = empresa_atual;
        provider_.param("NUMERO") = numero;
        ds_.setProvider(&provider_);
        ds_.open();
    }
    void define(int seq, const QString& totalizador) {
        for (ds_.first(); !ds_.eof(); ds_.next()) {
            if (ds_.fieldByName("SEQ").asInteger() == seq) {
                if (ds_.fieldByName("TOTALIZADOR_PARCIAL").asString() != totalizador) {
                    ds_.edit();
                    ds_.fieldByName("TOTALIZADOR_PARCIAL").setAsString(totalizador);
                    ds_.post();
                }
                return;
            }
        }
    }
    db::ClientDataSet& dataset() { return ds_; }

private:
    db::Provider provider_;
    db::ClientDataSet ds_;
};

void cancela_edicao(db::ClientDataSet& ds) {
    if (ds.state() == db::ClientDataSet::State::Edit ||
        ds.state() == db::ClientDataSet::State::Insert) {
        ds.cancel();
    }
}

// The order "Faturada" with the coupon's keys, its items with their totalizers, in one
// transaction; the window's items show what was saved.
void grava_cupom_ordem(BaixaOrdemServico& janela, const ChaveCupom& cupom,
                       const std::vector<ItemCupom>& itens) {
    db::ClientDataSet& ordem = janela.cdsordem_servico();
    const int numero = ordem.fieldByName("NUMERO").asInteger();
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, janela.tela_privilegio());
    TotalizadoresItens totalizadores(janela.banco(), numero);
    for (std::size_t k = 0; k < itens.size() && k < cupom.totalizadores.size(); ++k) {
        totalizadores.define(itens[k].seq, cupom.totalizadores[k]);
    }
    if (ordem.state() == db::ClientDataSet::State::Browse) {
        ordem.edit();
    }
    ordem.fieldByName("STATUS").setAsString(kFaturada);
    ordem.fieldByName("CAIXA_ECF").setAsString(cupom.caixa);
    ordem.fieldByName("ANO_ECF").setValue(cupom.ano);
    ordem.fieldByName("NUMERO_ECF").setValue(cupom.numero);
    ordem.fieldByName("NUMERO_CUPOM_FISCAL").setValue(cupom.numero_cupom_fiscal);
    ordem.post();
    GravacaoOrdemServico gravacao;
    gravacao.itens = {&totalizadores.dataset()};
    // The window's own checks of its rows take the lock again: it is given back before the apply.
    janela.libera_bloqueio_registro();
    grava_ordem_servico(janela.banco(), ordem, gravacao);
    // The window shows what is stored: the keys and totalizers saved or, after a failed save,
    // the order as it was, so that the next "Cupom" passes its gate and finds the coupon paid.
    janela.recarrega();
    janela.desabilita_edicao_ordem_servico();
}

// The order "Cancelada", saved alone (technical assistance: with the received cheques it has
// pending), and the closing window closed whatever the save said.
void cancela_ordem(BaixaOrdemServico& janela) {
    janela.bloqueia_ordem_servico();
    janela.libera_bloqueio_registro();
    janela.habilita_edicao_ordem_servico();
    db::ClientDataSet& ordem = janela.cdsordem_servico();
    if (ordem.state() == db::ClientDataSet::State::Browse) {
        ordem.edit();
    }
    ordem.fieldByName("STATUS").setAsString(kCancelada);
    ordem.post();
    GravacaoOrdemServico gravacao;
    db::ClientDataSet& cheques = dm->cdscheque_recebido_aux;
    if (janela.tipo() == TipoBaixa::AssistenciaTecnica && cheques.active() &&
        cheques.changeCount() > 0) {
        gravacao.itens.push_back(&cheques);
    }
    janela.libera_bloqueio_registro();
    grava_ordem_servico(janela.banco(), ordem, gravacao);
    janela.fecha();
}

// The cancellation deletes the order's own receivables: a cheque that settled them and is no
// longer in hand (deposited, passed on) stops it, as the receivable gate says; so does a gate
// that cannot open.
bool cheques_liberam_cancelamento(BaixaOrdemServico& janela) {
    db::ClientDataSet& ordem = janela.cdsordem_servico();
    documento_referencia = QStringLiteral("OS");
    tipo_documento = QStringLiteral("OS");
    cliente_selecionado = ordem.fieldByName("CLIENTE").asInteger();
    numero_documento = ordem.fieldByName("NUMERO").asInteger();
    serie_documento = QStringLiteral("1");
    tipo_movimento_cheque = QStringLiteral("Venda/Receita");
    confirmado = false;
    const bool aberta = abreTela(QStringLiteral("frmcons_situacao_cheque_contas_receber"), janela.janela());
    titulo_tela_atual = janela.janela()->windowTitle();
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, janela.tela_privilegio());
    if (!aberta) {
        mostra_mensagem(QStringLiteral("A tela \"Consulta da Situação dos Cheques no Contas a Receber\" não está "
                                       "disponível nesta versão do sistema. A operação não foi realizada."));
        return false;
    }
    return confirmado;
}

// Ends the printer's TEF mode however the click ends once past the status gate.
struct FimModoTef {
    FimModoTef() = default;
    FimModoTef(const FimModoTef&) = delete;
    FimModoTef& operator=(const FimModoTef&) = delete;
    ~FimModoTef() { ecf::finaliza_modo_tef_impressora_fiscal(); }
};

}  // namespace cupom_detalhe

namespace cd = cupom_detalhe;

void btncupom_fiscalClick(BaixaOrdemServico& janela) {
    db::ClientDataSet& ordem = janela.cdsordem_servico();
    const QString status = ordem.fieldByName("STATUS").asString();
    const bool fechar_antes =
        status == kAberta ||
        (janela.tipo() == TipoBaixa::AssistenciaTecnica && status == kConcluida);
    QString recusa;
    if (fechar_antes) {
        recusa = cd::kSeEncontra + status +
                 QStringLiteral("\rFeche a Ordem de Serviço para Emitir o Cupom Fiscal");
    } else if (status == kCancelada) {
        recusa = cd::kSeEncontra + status + QStringLiteral("\rImpossível Emitir um Cupom Fiscal");
    } else if (status == kFaturada &&
               !ordem.fieldByName("CAIXA_ECF").asString().trimmed().isEmpty()) {
        recusa = cd::kSeEncontra + status + QStringLiteral(". Impossível Emitir o Cupom Fiscal");
    }
    if (!recusa.isEmpty()) {
        mostra_mensagem(recusa);
        janela.mostra_financeiro();
        return;
    }
    const cd::FimModoTef fim_tef;
    if (!mostra_confirmacao(QStringLiteral("Desejas Emitir o Cupom Fiscal ?"))) {
        return;
    }
    janela.recarrega();
    const int numero = ordem.fieldByName("NUMERO").asInteger();
    const std::vector<cd::ItemCupom> itens = cd::itens_ordem(janela.banco(), numero);

    if (std::optional<cd::ChaveCupom> existente = cd::cupom_existente(numero)) {
        janela.bloqueia_ordem_servico();
        janela.libera_bloqueio_registro();
        janela.habilita_edicao_ordem_servico();
        cd::grava_cupom_ordem(janela, *existente, itens);
        return;
    }

    tipo_documento = QStringLiteral("OS");
    serie_documento = QStringLiteral("1");
    numero_documento = numero;
    cliente_selecionado = ordem.fieldByName("CLIENTE").asInteger();
    vendedor_cupom = 0;
    observacao_documento =
        QStringLiteral("DAV-OS ") + completa_zeros_esquerda(QString::number(numero), 10);
    ecf::mostra_forma_pagamento = true;
    const double acrescimo =
        dm->qryempresa.fieldByName("IMPRIME_ACRESCIMO_OS_CF").asString() == QLatin1String("2")
            ? ordem.fieldByName("VALOR_FRETE").asFloat() +
                  ordem.fieldByName("VALOR_DESPESA").asFloat()
            : 0.0;
    const double desconto = ordem.fieldByName("VALOR_DESCONTO").asFloat();
    erro_impressora_fiscal = false;

    std::optional<cd::ChaveCupom> vendido;
    {
        auto gerador = std::make_unique<Tfrmmov_gera_cupom_fiscal>(janela.janela());
        if (!cupom_interrompido) {
            janela.bloqueia_ordem_servico();
            janela.libera_bloqueio_registro();
            janela.habilita_edicao_ordem_servico();
            db::ClientDataSet& itens_janela = janela.cdsit_ordem_servico();
            cd::cancela_edicao(itens_janela);
            db::ClientDataSet& itens_cupom = dm_frente_caixa->cdsit_cupom_fiscal;
            cd::ChaveCupom chave;
            for (const cd::ItemCupom& i : itens) {
                const ItemCupomDocumento& v = i.valores;
                gerador->adiciona_item_cupom(v.codigo, v.codigo_barra, v.descricao, v.referencia,
                                             v.unidade, v.tributo_icms, v.pis_cofins, v.tipo,
                                             v.indicador_calculo, v.mercadoria_manufaturada,
                                             v.valor_unitario, v.quantidade, v.percentual_desconto,
                                             v.aliquota_icms, v.preco_custo, v.custo_medio);
                gerador->vende_item_cupom();
                if (i.cancelado) {
                    gerador->cancela_ultimo_item();
                }
                const QString totalizador =
                    itens_cupom.fieldByName("TOTALIZADOR_PARCIAL").asString();
                // Kept for the order's save: posting it in the window's grid would run the grid's
                // row checks (the lock, questions) in the middle of the coupon.
                chave.totalizadores.push_back(totalizador);
            }
            gerador->totaliza_cupom(desconto, acrescimo);
            // Read from the coupon's own row before the transfer takes it off the till: the
            // vouchers printed after it moved the printer's numbers on.
            if (gerador->cupom_faturado()) {
                db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
                chave.caixa = c.fieldByName("CAIXA").asString();
                chave.ano = c.fieldByName("ANO").asInteger();
                chave.numero = c.fieldByName("NUMERO").asInteger();
                chave.numero_cupom_fiscal = c.fieldByName("NUMERO_CUPOM_FISCAL").asInteger();
                vendido = chave;
            }
            dm_frente_caixa->transfere_dados_servidor();
        }
    }
    // A coupon left unpaid on the payment screen stays "Aberto": the next "Cupom" resumes it.
    if (vendido && !erro_impressora_fiscal && !cupom_interrompido) {
        cd::grava_cupom_ordem(janela, *vendido, itens);
    }
}

void btncancelarClick(BaixaOrdemServico& janela) {
    db::ClientDataSet& ordem = janela.cdsordem_servico();
    const QString status = ordem.fieldByName("STATUS").asString();
    if (status == kCancelada) {
        mostra_mensagem(cd::kSeEncontra + status +
                        QStringLiteral(". Impossível Cancelar a Ordem de Serviço"));
        janela.mostra_financeiro();
        return;
    }
    const int numero = ordem.fieldByName("NUMERO").asInteger();
    // Its invoices would stay valid for an order no longer there.
    if (const auto [serie, nota] = nota_viva_ordem_servico(janela.banco(), empresa_atual, numero); nota > 0) {
        mostra_mensagem(QStringLiteral("A Ordem de Serviço possui a Nota Fiscal Série ") +
                        QString::number(serie) + QStringLiteral(" Nº ") + QString::number(nota) +
                        QStringLiteral(".\rCancele a Nota Fiscal antes de Cancelar a Ordem de "
                                       "Serviço"));
        janela.mostra_financeiro();
        return;
    }
    if (status == kFaturada && !ordem.fieldByName("CAIXA_ECF").asString().trimmed().isEmpty()) {
        janela.recarrega();
        const QString caixa = ordem.fieldByName("CAIXA_ECF").asString().trimmed();
        if (usa_impressora_fiscal != QLatin1String("Sim") || caixa != numero_caixa.trimmed()) {
            mostra_mensagem(QStringLiteral("O Ordem de Serviço foi Faturado através do Cupom "
                                           "Fiscal e somente poderá ser Cancelado no Frente de "
                                           "Caixa ") +
                            caixa + QStringLiteral("."));
            janela.mostra_financeiro();
            return;
        }
        vendedor_cupom = 0;
        auto gerador = std::make_unique<Tfrmmov_gera_cupom_fiscal>(janela.janela());
        if (cupom_interrompido) {
            // No seller chosen, or the till could not be prepared: nothing to compare with.
            return;
        }
        numero_cupom_frente_caixa =
            static_cast<int>(consulta_gerador_cupom_fiscal(dm_frente_caixa->Firebird, ano_atual));
        if (ordem.fieldByName("ANO_ECF").asInteger() == ano_atual &&
            ordem.fieldByName("NUMERO_ECF").asInteger() == numero_cupom_frente_caixa) {
            if (gerador->cancela_ultimo_cupom()) {
                gerador.reset();
                tela_sistema_atual =
                    carrega_privilegio_tela(dm->Firebird, janela.tela_privilegio());
                cd::cancela_ordem(janela);
            }
            return;
        }
        gerador.reset();
        mostra_mensagem(
            QStringLiteral("O Cupom Fiscal Emitido na Ordem de Serviço não é o Último "
                           "Emitido pelo Sistema\rSomente é Possível Cancelar o Último "
                           "Cupom Fiscal. Verifique..."));
        janela.mostra_financeiro();
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Cancelar a Ordem de Servico ?"))) {
        return;
    }
    janela.recarrega();
    if (!cd::cheques_liberam_cancelamento(janela)) {
        janela.mostra_financeiro();
        return;
    }
    cd::cancela_ordem(janela);
}

}  // namespace zx::ordem_servico
