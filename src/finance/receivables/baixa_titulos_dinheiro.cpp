// The cash run of the receivables window: one sum of money, and perhaps a discount, spread over
// the customer's marked titles (every listed title with a balance when none is marked) in the
// list's order, each title taking one payment row; all rows and balances are saved together.

#include "finance/receivables/umov_contas_receber.h"

#include "finance/receivables/aviso_extrato.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/saida_spc.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/biblioteca_relatorios.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/origem_dados.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/fonte_dados.h"
#include "sales/repasse_titulos.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace zx {
// Named, so that the library's unity batches keep these local names apart from other windows'.
namespace baixa_dinheiro {

using Chave = ChaveTituloTravado;

// From a dataset row or a statement's current row.
template <class Linha>
Chave chave_de(Linha& t) {
    return {t.fieldByName("CAIXA").asString(), t.fieldByName("DOCUMENTO").asString(),
            t.fieldByName("NUMERO").asInteger(), t.fieldByName("SERIE").asString(),
            t.fieldByName("PARCELA").asInteger()};
}

bool no_spc(db::ClientDataSet& t) {
    return !t.fieldByName("DATA_ENTRADA_SPC").isNull() && t.fieldByName("DATA_SAIDA_SPC").isNull();
}

// The pending titles of the customer, written back by key with their new balances.
constexpr const char* kSqlTitulos =
    R"sql(SELECT EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SALDO, SALDO_LIQUIDO,
 ULTIMA_DATA_PAGAMENTO, DATA_ENTRADA_SPC, DATA_SAIDA_SPC, TITULO_IMPRESSO_SAIDA_SPC
 FROM MOV_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE AND SALDO > 0)sql";

void poe_se_existe(db::ClientDataSet& ds, const char* campo, const db::Value& v) {
    if (db::Field* f = ds.findField(campo)) {
        f->setValue(v);
    }
}

}  // namespace baixa_dinheiro

// One title's share of the money: the discount goes first, then the amount; the title's whole
// current interest is booked in every case, also when the discount alone writes it off, so that
// reversing the row gives the title back exactly the balance it had.
PagamentoDinheiro lanca_pagamento_dinheiro(double saldo_atual, double juros_atual, double& restante,
                                           double& desconto_restante) {
    const double s = arredonda_valor(saldo_atual);
    const double r = arredonda_valor(restante);
    const double dr = arredonda_valor(desconto_restante);
    PagamentoDinheiro p;
    p.juros_pago = arredonda_valor(juros_atual);
    if (s >= dr) {
        p.desconto_concedido = dr;
        p.valor_pago = arredonda_valor(s >= r ? r - dr : s - dr);
    } else {
        p.desconto_concedido = s;
        p.valor_pago = 0;
    }
    restante = std::max(0.0, arredonda_valor(r - (p.desconto_concedido + p.valor_pago)));
    desconto_restante = std::max(0.0, arredonda_valor(dr - p.desconto_concedido));
    return p;
}

void baixa_titulos_dinheiro(const JanelaBaixaDinheiro& j) {
    using namespace baixa_dinheiro;
    db::ClientDataSet& lista = *j.titulos;
    // 1. The total to receive and the marked titles.
    valor_saldo = 0;
    valor_total_documento = 0;
    bool marcados = false;
    std::vector<Chave> chaves;
    // What each listed title owed as the cashier saw it: the list may be reloaded before the
    // walk, and a balance another workstation paid meanwhile must still stop the run.
    std::map<Chave, double> vistos;
    bool titulo_no_spc = false;
    {
        ui::FonteDados::Pausa pausa(lista);
        const int volta = lista.recNo();
        for (lista.first(); !lista.eof(); lista.next()) {
            vistos[chave_de(lista)] = lista.fieldByName("SALDO").asFloat();
            const bool marcado = lista.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2");
            if (marcado) {
                valor_saldo += lista.fieldByName("SALDO_ATUAL").asFloat();
                marcados = true;
                chaves.push_back(chave_de(lista));
            }
        }
        for (lista.first(); !lista.eof(); lista.next()) {
            const bool conta = !marcados || lista.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2");
            if (conta && no_spc(lista) && lista.fieldByName("SALDO").asFloat() > 0) {
                titulo_no_spc = true;
            }
        }
        if (volta > 0) {
            lista.setRecNo(volta);
        }
    }
    valor_saldo = marcados ? arredonda_valor(valor_saldo) : j.saldo_exibido;

    // 2. The money.
    abreTela(QStringLiteral("frmmov_contas_receber_baixa_titulo_com_dinheiro"), j.janela);
    titulo_tela_atual = j.janela->windowTitle();
    if (!(arredonda_valor(valor_total_documento) > 0)) {
        return;
    }
    const int conta = conta_selecionada;
    const QString descricao_conta = descricao_conta_selecionada;
    const int forma = cartao_selecionado;
    const QString descricao_forma = forma_pagamento_ecf;
    const double desconto = valor_desconto_item;

    // 3. Titles at the credit bureau leave it when the user says so and gives the date.
    std::optional<QDate> saida_spc;
    if (titulo_no_spc &&
        mostra_confirmacao(
            QStringLiteral("Existem Títulos que Foram Enviados ao SPC. Desejas Retirar os Títulos do SPC ?"))) {
        saida_spc = pede_data_saida_spc(j.janela);
        if (!saida_spc) {
            if (QWidget* g = j.janela->findChild<QWidget*>(QStringLiteral("dbgcontas_receber"))) {
                g->setFocus();
            }
            return;
        }
    }

    // 6 and 7. The run's totals; marked titles are paid today unless retroactive postings are
    // allowed (the window's "Limpar" puts the date back to today and reloads the list).
    valor_recebido_baixa = total_baixa;
    total_baixa = total_juros = total_desconto = 0;
    QDate data = data_pagamento;
    if (marcados && !verifica_parametro_empresa(QStringLiteral("LANCAMENTO_RETROATIVO_IT_CONTA"))) {
        j.limpar();
        data = relogio().date();
    }

    inicia_barra_progresso(0, QStringLiteral("Baixando os Títulos do Cliente. Aguarde..."));
    struct Fim {
        bool ativo = true;
        void termina() {
            if (ativo) {
                ativo = false;
                finaliza_barra_progresso();
            }
        }
        ~Fim() { termina(); }
    } fim;

    db::Provider provTitulos(dm->Firebird, "MOV_CONTAS_RECEBER");
    provTitulos.setSql(kSqlTitulos);
    provTitulos.param("EMPRESA") = empresa_atual;
    provTitulos.param("CLIENTE") = cliente_selecionado;
    db::ClientDataSet titulos;
    titulos.setProvider(&provTitulos);
    titulos.open();

    db::Provider provPagamentos(dm->Firebird, "MOV_IT_CONTAS_RECEBER");
    // Only new rows are written: the dataset starts empty.
    provPagamentos.setEmptySql();
    provPagamentos.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& r, db::UpdateKind k, bool&) {
        if (k == db::UpdateKind::Insert) {
            monta_historico_alteracoes(r);
            grava_historico_sistema(QStringLiteral("MOV_IT_CONTAS_RECEBER"), 1);
        }
    };
    db::ClientDataSet pagamentos;
    pagamentos.setProvider(&provPagamentos);
    pagamentos.open();
    for (db::ClientDataSet* ds : {&titulos, &pagamentos}) {
        ds->onReconcileError = [](db::ClientDataSet& d, const db::Error& e, db::UpdateKind) {
            mostra_erro(e);
            grava_log_erro_tabela(&d, QString::fromStdString(d.providerName()), QString::fromStdString(e.what()));
        };
    }

    // 8. The walk, in the list's order, while money is left. The customer's titles are held
    // from here to the commit; a balance another workstation changed since the cashier saw the
    // list stops the run (the money was handed over against it, and its interest is stale).
    // Another settlement holding the titles or the account is waited for: it is a moment from
    // its commit, and what it paid is then read here.
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    const OpcoesGravacao espera(tx, RepeticaoGravacao{}.espera);
    struct Solta {
        db::Transaction& tx;
        ~Solta() {
            if (tx.active()) {
                tx.rollback();
            }
        }
    } solta{tx};
    std::map<Chave, TituloTravado> travados;
    std::optional<SequenciasPagamentoReceber> sequencias;
    bool alterado = false;
    // Only open titles are held: one not held owes nothing now.
    const auto mudou = [&](const Chave& k) {
        const auto travado = travados.find(k);
        const auto visto = vistos.find(k);
        return visto == vistos.end() ||
               std::abs((travado == travados.end() ? 0.0 : travado->second.saldo) - visto->second) > 0.004;
    };
    try {
        travados = trava_titulos_cliente(tx, cliente_selecionado);
        sequencias.emplace(tx, cliente_selecionado);
        // A marked title paid off meanwhile is gone from a reloaded list: the walk would not meet it.
        alterado = marcados && std::any_of(chaves.begin(), chaves.end(), mudou);
    } catch (const db::Error& e) {
        // A deadlock too: another workstation's settlement of the same titles committed first.
        if (!e.isLockConflict()) {
            throw;
        }
        alterado = true;
    }
    // The receipt the rows name, on a till that prints one.
    ComprovanteBaixaLote comprovante;
    double restante = arredonda_valor(valor_total_documento);
    double desconto_restante = arredonda_valor(desconto);
    double pago_hoje = 0;
    std::optional<Chave> ultimo;
    if (!alterado) {
        ui::FonteDados::Pausa pausa(lista);
        for (lista.first(); !lista.eof() && restante > 0; lista.next()) {
            const double s = arredonda_valor(lista.fieldByName("SALDO_ATUAL").asFloat());
            if (!(s > 0)) {
                continue;
            }
            const Chave k = chave_de(lista);
            if (marcados && std::find(chaves.begin(), chaves.end(), k) == chaves.end()) {
                continue;
            }
            const auto& [caixa, documento, numero, serie, parcela] = k;
            if (mudou(k)) {
                alterado = true;
                break;
            }
            if (!titulos.locate("CAIXA;DOCUMENTO;NUMERO;SERIE;PARCELA",
                                {db::Value(caixa), db::Value(documento), db::Value(numero), db::Value(serie),
                                 db::Value(parcela)})) {
                continue;  // paid off elsewhere since the list was read
            }
            const PagamentoDinheiro p = lanca_pagamento_dinheiro(s, lista.fieldByName("JUROS_ATUAL").asFloat(),
                                                                 restante, desconto_restante);
            const int seq = sequencias->proxima(k);
            pagamentos.append();
            pagamentos.fieldByName("EMPRESA") = empresa_atual;
            pagamentos.fieldByName("CAIXA") = caixa;
            pagamentos.fieldByName("DOCUMENTO") = documento;
            pagamentos.fieldByName("CLIENTE") = cliente_selecionado;
            pagamentos.fieldByName("NUMERO") = numero;
            pagamentos.fieldByName("SERIE") = serie;
            pagamentos.fieldByName("PARCELA") = parcela;
            pagamentos.fieldByName("SEQ") = seq;
            pagamentos.fieldByName("DATA_PAGAMENTO") = data;
            pagamentos.fieldByName("VALOR_PAGO") = p.valor_pago;
            pagamentos.fieldByName("JUROS_PAGO") = p.juros_pago;
            pagamentos.fieldByName("DESCONTO_CONCEDIDO") = p.desconto_concedido;
            pagamentos.fieldByName("CONTA") = conta;
            pagamentos.fieldByName("FORMA_PAGAMENTO") = forma;
            if (comprovante.emite()) {
                pagamentos.fieldByName("COMPROVANTE_CAIXA") = comprovante.previsto().caixa;
                pagamentos.fieldByName("COMPROVANTE_ANO") = comprovante.previsto().ano;
                pagamentos.fieldByName("COMPROVANTE_NUMERO") = comprovante.previsto().numero;
            }
            poe_se_existe(pagamentos, "DESCRICAO_CONTA", descricao_conta);
            poe_se_existe(pagamentos, "DESCRICAO_FORMA_PAGAMENTO", descricao_forma);
            if (dm->qryusuario_sistema.active() && !dm->qryusuario_sistema.isEmpty()) {
                poe_se_existe(pagamentos, "USUARIO_SISTEMA", dm->qryusuario_sistema.fieldByName("CADASTRO").value());
            }
            pagamentos.post();

            // The title as a posted payment leaves it.
            const double liquido = arredonda_valor(titulos.fieldByName("SALDO").asFloat() - p.valor_pago -
                                                   p.desconto_concedido + p.juros_pago);
            titulos.edit();
            titulos.fieldByName("SALDO_LIQUIDO") = liquido;
            titulos.fieldByName("SALDO") = liquido < 0 ? 0.0 : liquido;
            titulos.fieldByName("ULTIMA_DATA_PAGAMENTO") = data;
            if (saida_spc && !(liquido > 0) && no_spc(titulos)) {
                titulos.fieldByName("DATA_SAIDA_SPC") = *saida_spc;
                titulos.fieldByName("TITULO_IMPRESSO_SAIDA_SPC") = QStringLiteral("1");
            }
            titulos.post();
            total_baixa += p.valor_pago + p.desconto_concedido - p.juros_pago;
            total_juros += p.juros_pago;
            total_desconto += p.desconto_concedido;
            if (data == relogio().date()) {
                pago_hoje += p.valor_pago;
            }
            ultimo = k;
        }
    }

    // 5. On a till that prints settlement receipts the receipt is opened once the run has rows
    // to write and before it writes them: a printer that does not answer stops the run, and a
    // run refused or with nothing to pay leaves no receipt open on the printer.
    const bool sem_comprovante =
        !alterado && pagamentos.changeCount() > 0 && !comprovante.abre(cliente_selecionado);

    // 10. One transaction for every row and balance.
    bool gravou = false;
    if (!alterado && !sem_comprovante && (pagamentos.changeCount() > 0 || titulos.changeCount() > 0)) {
        RepeticaoGravacao uma;
        uma.tentativas = 1;
        try {
            gravou = salva_alteracoes(dm->Firebird, {&pagamentos, &titulos}, uma);
        } catch (const db::Error& e) {
            if (e.isLockConflict()) {
                alterado = true;
            } else {
                mostra_erro(e);
            }
        }
    }
    if (tx.active()) {
        tx.rollback();  // the titles held for a run that wrote nothing
    }
    fim.termina();
    if (alterado) {
        mostra_mensagem(QStringLiteral("O Título do Cliente foi Alterado por outro Usuário enquanto a Baixa era "
                                       "feita. Os Dados serão Recarregados. Verifique..."));
    }
    if (gravou) {
        total_pago_dia = arredonda_valor(total_pago_dia + pago_hoje);
        baixa_gravada = true;
        const auto& [caixa, documento, numero, serie, parcela] = *ultimo;
        documento_referencia = caixa;
        tipo_documento = documento;
        numero_documento = numero;
        serie_documento = serie;
        parcela_titulo = parcela;
        data_pagamento = data;
        imprime_comprovante_baixa(comprovante, forma, false);
        avisa_baixa_sem_extrato({forma});
        // 11. The print options only for a run that was stored.
        if (verifica_parametro_empresa(QStringLiteral("EXIBIR_IMPRESSAO_BAIXAR_CONTA"))) {
            cobranca_13_salario = false;
            abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_opcao_impressao"),
                               QStringLiteral("Opções de Impressão"), j.janela);
            titulo_tela_atual = j.janela->windowTitle();
        }
    }
    if (marcados) {
        j.limpar();
    }
    j.filtra_titulos();
}

}  // namespace zx
