// The bulk settlements of the payables desk: one sum of money, customers' cheques passed on or
// the company's own cheques, spread over the titles in the grid's order, the discount spent on
// the first ones. Each run is one transaction. Every title it pays is locked and read as stored
// before it is paid, so two workstations paying one supplier give the balances of one run after
// the other, never a payment lost from the balance.

#include "finance/payables/baixa_titulos_pagar.h"

#include "finance/payables/rotinas_pagar.h"
#include "finance/receivables/aviso_extrato.h"
#include "finance/receivables/rotinas_receber.h"

#include "app/pos/comprovante_nao_fiscal.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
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

#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace zx::pagar {
namespace {

// DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA of a title.
using Chave = std::tuple<QString, int, int, QString, int>;

Chave chave_de(db::ClientDataSet& t) {
    return {t.fieldByName("DOCUMENTO").asString(), t.fieldByName("FORNECEDOR").asInteger(),
            t.fieldByName("NUMERO").asInteger(), t.fieldByName("SERIE").asString(),
            t.fieldByName("PARCELA").asInteger()};
}

template <class P>
void poe_chave(P& p, const Chave& k) {
    const auto& [documento, fornecedor, numero, serie, parcela] = k;
    p.param("EMPRESA") = empresa_atual;
    p.param("DOCUMENTO") = documento;
    p.param("FORNECEDOR") = fornecedor;
    p.param("NUMERO") = numero;
    p.param("SERIE") = serie;
    p.param("PARCELA") = parcela;
}

// Another run holds or changed what this one pays: nothing is written.
struct Alterado : std::runtime_error {
    explicit Alterado(const QString& m) : std::runtime_error("alterado"), mensagem(m) {}
    QString mensagem;
};

const QString kAlteradoTitulo = QStringLiteral(
    "O Título do Fornecedor foi Alterado por outro Usuário enquanto a Baixa era feita. Os Dados serão "
    "Recarregados. Verifique...");

// Which titles take part, in the grid's order and under its filter: every title with a balance,
// only the marked ones when any is marked; "CH" rows never.
struct Participantes {
    std::vector<Chave> titulos;
    bool marcados = false;
    double saldo_marcado = 0;
    double saldo_participantes = 0;  // what the grid showed the taking part titles owe
    int fornecedor_cursor = 0;
};

Participantes participantes(db::ClientDataSet& grade) {
    Participantes p;
    if (!grade.active() || grade.isEmpty()) {
        return p;
    }
    ui::FonteDados::Pausa pausa(grade);
    const int volta = grade.recNo();
    p.fornecedor_cursor = grade.fieldByName("FORNECEDOR").asInteger();
    for (grade.first(); !grade.eof(); grade.next()) {
        if (grade.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2")) {
            p.saldo_marcado += grade.fieldByName("SALDO").asFloat();
            p.marcados = true;
        }
    }
    for (grade.first(); !grade.eof(); grade.next()) {
        if (grade.fieldByName("DOCUMENTO").asString() == QLatin1String("CH") ||
            !(arredonda_valor(grade.fieldByName("SALDO").asFloat()) > 0)) {
            continue;
        }
        if (p.marcados && grade.fieldByName("SELECIONA_REGISTRO").asString() != QLatin1String("2")) {
            continue;
        }
        p.titulos.push_back(chave_de(grade));
        p.saldo_participantes += grade.fieldByName("SALDO").asFloat();
    }
    if (volta > 0) {
        grade.setRecNo(volta);
    }
    p.saldo_marcado = arredonda_valor(p.saldo_marcado);
    p.saldo_participantes = arredonda_valor(p.saldo_participantes);
    return p;
}

struct Parcela {
    double valor_pago = 0;
    double desconto = 0;
};

// One cash row: the discount first, then what is left of the amount; a balance below the
// discount is written off by discount alone.
Parcela rateio_dinheiro(double saldo, double& restante, double& desconto) {
    const double s = arredonda_valor(saldo);
    const double a = arredonda_valor(restante);
    const double d = arredonda_valor(desconto);
    Parcela p;
    if (s >= d) {
        p.desconto = d;
        p.valor_pago = arredonda_valor(s >= a ? a - d : s - d);
    } else {
        p.desconto = s;
    }
    restante = std::max(0.0, arredonda_valor(a - (p.desconto + p.valor_pago)));
    desconto = std::max(0.0, arredonda_valor(d - p.desconto));
    return p;
}

// One cheque row: only the amount paid uses the cheque up; the discount goes on top of it in
// slices no larger than what is left of the cheque.
Parcela rateio_cheque(double saldo, double& restante, double& desconto) {
    const double s = arredonda_valor(saldo);
    const double a = arredonda_valor(restante);
    const double d = arredonda_valor(desconto);
    Parcela p;
    if (s < d) {
        p.desconto = s;
    } else if (d > a) {
        p.desconto = a;
    } else {
        p.desconto = d;
        p.valor_pago = arredonda_valor(s >= a ? a - d : s - d);
    }
    restante = std::max(0.0, arredonda_valor(a - p.valor_pago));
    desconto = std::max(0.0, arredonda_valor(d - p.desconto));
    return p;
}

// A title as stored, held by this run until it ends.
struct Estado {
    bool existe = false;
    double saldo = 0;
    double liquido = 0;
    QDate ultima;
    int seq = 0;
    bool alterado = false;
};

// Where the money goes: the account, the payment form and the cheque of each row.
struct Destino {
    int conta = 0;
    QString descricao_conta;
    int forma = 0;
    QString descricao_forma;
    QDate data;
    int cheque_recebido = 0;
    int cheque_emitido = 0;
    QString rotulo;  // where the money went, as the clerk is told
};

void poe_se_existe(db::ClientDataSet& ds, const char* campo, const db::Value& v) {
    if (db::Field* f = ds.findField(campo)) {
        f->setValue(v);
    }
}

void trata_erro_gravacao(db::ClientDataSet& d, const db::Error& e, db::UpdateKind) {
    mostra_erro(e);
    grava_log_erro_tabela(&d, QString::fromStdString(d.providerName()), QString::fromStdString(e.what()));
}

// One run: the titles it locked, the rows it added and their totals, written at the end.
class Baixa {
public:
    Baixa() : tx_(dm->Firebird.defaultTransaction()), provPagamentos_(dm->Firebird, "MOV_IT_CONTAS_PAGAR") {
        tx_.startIfNone();
        provPagamentos_.setEmptySql();
        provPagamentos_.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& r, db::UpdateKind k, bool&) {
            if (k == db::UpdateKind::Insert) {
                monta_historico_alteracoes(r);
                grava_historico_sistema(QStringLiteral("MOV_IT_CONTAS_PAGAR"), 1);
            }
        };
        pagamentos_.setProvider(&provPagamentos_);
        pagamentos_.open();
        pagamentos_.onReconcileError = trata_erro_gravacao;
        total_baixa = total_juros = total_desconto = 0;
    }
    ~Baixa() {
        if (tx_.active()) {
            tx_.rollback();  // a run that wrote nothing lets its titles go
        }
    }

    db::Transaction& tx() { return tx_; }

    // The title locked and read as stored (once per run); a title another run is paying stops
    // this one.
    Estado& estado(const Chave& k) {
        auto it = estados_.find(k);
        if (it != estados_.end()) {
            return it->second;
        }
        Estado e;
        try {
            db::Statement st(dm->Firebird,
                             std::string("SELECT SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO FROM MOV_CONTAS_PAGAR") +
                                 kChaveTituloPagar + " FOR UPDATE WITH LOCK",
                             &tx_);
            poe_chave(st, k);
            st.execute();
            if (st.next()) {
                e.existe = true;
                e.saldo = st.fieldByName("SALDO").isNull() ? 0 : st.fieldByName("SALDO").asDouble();
                e.liquido = st.fieldByName("SALDO_LIQUIDO").isNull() ? e.saldo : st.fieldByName("SALDO_LIQUIDO").asDouble();
                e.ultima = st.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
            }
            e.seq = ultima_sequencia_pagamento_pagar([&k](db::Statement& seq) { poe_chave(seq, k); }, &tx_);
        } catch (const db::Error& erro) {
            if (erro.isLockConflict()) {
                throw Alterado(kAlteradoTitulo);
            }
            throw;
        }
        return estados_.emplace(k, e).first->second;
    }

    // A settlement row for the title, and the title as the row leaves it.
    void linha(const Chave& k, const Parcela& p, const Destino& d) {
        Estado& e = estado(k);
        const auto& [documento, fornecedor, numero, serie, parcela] = k;
        const int seq = ++e.seq;
        pagamentos_.append();
        pagamentos_.fieldByName("EMPRESA") = empresa_atual;
        pagamentos_.fieldByName("DOCUMENTO") = documento;
        pagamentos_.fieldByName("FORNECEDOR") = fornecedor;
        pagamentos_.fieldByName("NUMERO") = numero;
        pagamentos_.fieldByName("SERIE") = serie;
        pagamentos_.fieldByName("PARCELA") = parcela;
        pagamentos_.fieldByName("SEQ") = seq;
        pagamentos_.fieldByName("DATA_PAGAMENTO") = d.data;
        pagamentos_.fieldByName("VALOR_PAGO") = arredonda_valor(p.valor_pago);
        pagamentos_.fieldByName("JUROS_PAGO") = 0.0;
        pagamentos_.fieldByName("DESCONTO_CONCEDIDO") = arredonda_valor(p.desconto);
        pagamentos_.fieldByName("CONTA") = d.conta;
        pagamentos_.fieldByName("FORMA_PAGAMENTO") = d.forma;
        if (d.cheque_recebido > 0) {
            pagamentos_.fieldByName("CHEQUE_RECEBIDO") = d.cheque_recebido;
        }
        if (d.cheque_emitido > 0) {
            pagamentos_.fieldByName("CHEQUE_EMITIDO") = d.cheque_emitido;
        }
        poe_se_existe(pagamentos_, "DESCRICAO_CONTA", d.descricao_conta);
        poe_se_existe(pagamentos_, "DESCRICAO_FORMA_PAGAMENTO", d.descricao_forma);
        pagamentos_.post();
        e.liquido = arredonda_valor(e.liquido - p.valor_pago - p.desconto);
        e.saldo = std::max(0.0, e.liquido);
        e.ultima = d.data;
        e.alterado = true;
        total_baixa += p.valor_pago + p.desconto;
        total_desconto += p.desconto;
        ultimo_ = k;
        gravado_.titulo(numero, parcela);
        gravado_.pago += p.valor_pago;
        gravado_.desconto += p.desconto;
        gravado_.destino(d.rotulo);
    }

    // The cash walk: each title in turn until the money runs out. The clerk handed the money
    // over against the balances the grid showed, and `troco_visto` of it was to come back as
    // change; more left over means another workstation paid some of those titles since: that
    // money was never owed, and the run is refused rather than given back as change.
    void dinheiro(const std::vector<Chave>& titulos, double& restante, double& desconto, const Destino& d,
                  double troco_visto) {
        for (const Chave& k : titulos) {
            if (!(restante > 0)) {
                break;
            }
            const Estado& e = estado(k);
            if (!e.existe || !(arredonda_valor(e.saldo) > 0)) {
                continue;  // paid elsewhere since the grid was read
            }
            linha(k, rateio_dinheiro(e.saldo, restante, desconto), d);
        }
        if (arredonda_valor(restante) > arredonda_valor(troco_visto)) {
            throw Alterado(kAlteradoTitulo);
        }
    }

    // One cheque over the titles from where the last one stopped; the walk stays on a title
    // until it is paid off, so the next cheque goes on paying it. Gives what is left of the
    // cheque once every title is paid off.
    double cheque(const std::vector<Chave>& titulos, std::size_t& posicao, double valor, double& desconto,
                  const Destino& d) {
        double restante = arredonda_valor(valor);
        while (posicao < titulos.size() && restante > 0) {
            const Estado& e = estado(titulos[posicao]);
            if (!e.existe || !(arredonda_valor(e.saldo) > 0)) {
                ++posicao;
                continue;
            }
            linha(titulos[posicao], rateio_cheque(e.saldo, restante, desconto), d);
            if (!(arredonda_valor(estado(titulos[posicao]).saldo) > 0)) {
                ++posicao;
            }
        }
        return arredonda_valor(restante);
    }

    // The accounts the rows post to (those not paid by a company cheque), held before the save:
    // the posting takes its account's row, and another workstation's posting on the same account
    // (a deposit, a settlement) would refuse this save, which cannot run again without letting
    // its titles go. Such a row is waited for with the titles kept.
    void trava_contas(int segundos) {
        std::vector<int> contas;
        for (pagamentos_.first(); !pagamentos_.eof(); pagamentos_.next()) {
            if (pagamentos_.fieldByName("CHEQUE_EMITIDO").asInteger() == 0) {
                contas.push_back(pagamentos_.fieldByName("CONTA").asInteger());
            }
        }
        trava_em_ordem(dm->Firebird,
                       "SELECT CADASTRO FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO WITH LOCK",
                       empresa_atual, std::move(contas), &tx_, segundos);
    }

    bool vazio() const { return pagamentos_.changeCount() == 0; }
    // What the rows settled, for the word after the commit.
    const PagamentoGravado& gravado() const { return gravado_; }

    // Cheques, rows and titles in one transaction, then the audit rows.
    bool grava(const std::vector<db::ClientDataSet*>& antes) {
        std::vector<db::ClientDataSet*> datasets = antes;
        datasets.push_back(&pagamentos_);
        EtapasGravacao etapas;
        etapas.antesConfirmar = [this] {
            db::Statement up(dm->Firebird,
                             std::string("UPDATE MOV_CONTAS_PAGAR SET SALDO = :NOVO_SALDO, SALDO_LIQUIDO = :LIQUIDO, "
                                         "ULTIMA_DATA_PAGAMENTO = :ULTIMA, DATA_ALTERACAO = CURRENT_TIMESTAMP") +
                                 kChaveTituloPagar,
                             &tx_);
            for (const auto& [k, e] : estados_) {
                if (!e.alterado) {
                    continue;
                }
                poe_chave(up, k);
                up.param("NOVO_SALDO") = e.saldo;
                up.param("LIQUIDO") = e.liquido;
                up.param("ULTIMA") = e.ultima;
                up.execute();
            }
        };
        RepeticaoGravacao uma;
        uma.tentativas = 1;
        bool gravou = false;
        try {
            trava_contas(uma.espera);
            gravou = salva_alteracoes(dm->Firebird, datasets, uma, etapas);
        } catch (const db::Error& e) {
            if (e.isLockConflict()) {
                throw Alterado(kAlteradoTitulo);
            }
            mostra_erro(e);
            grava_log_erro_tabela(&pagamentos_, QStringLiteral("MOV_CONTAS_PAGAR"), QString::fromStdString(e.what()));
        }
        if (gravou) {
            total_baixa = arredonda_valor(total_baixa);
            total_desconto = arredonda_valor(total_desconto);
            baixa_gravada = true;
            if (ultimo_) {
                const auto& [documento, fornecedor, numero, serie, parcela] = *ultimo_;
                tipo_documento = documento;
                fornecedor_selecionado = fornecedor;
                numero_documento = numero;
                serie_documento = serie;
                parcela_titulo = parcela;
            }
        }
        return gravou;
    }

private:
    db::Transaction& tx_;
    db::Provider provPagamentos_;
    db::ClientDataSet pagamentos_;
    std::map<Chave, Estado> estados_;
    std::optional<Chave> ultimo_;
    PagamentoGravado gravado_;
};

// The payment form the company gives a kind of cheque, with its description.
Destino destino_empresa(const char* forma) {
    Destino d;
    db::Statement st(dm->Firebird, std::string("SELECT E.") + forma +
                                       ", F.DESCRICAO FROM CAD_EMPRESA E LEFT JOIN CAD_FORMA_PAGAMENTO F ON "
                                       "F.EMPRESA = E.CADASTRO AND F.CADASTRO = E." +
                                       forma + " WHERE E.CADASTRO = :EMPRESA");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    if (st.next()) {
        d.forma = st.field(0).isNull() ? 0 : st.field(0).asInteger();
        d.descricao_forma = st.field(1).asString();
    }
    return d;
}

QString descricao_conta(int conta) {
    db::Statement st(dm->Firebird, "SELECT DESCRICAO FROM CAD_CONTA WHERE EMPRESA = :E AND CADASTRO = :C");
    st.param("E") = empresa_atual;
    st.param("C") = conta;
    st.execute();
    return st.next() ? st.field(0).asString() : QString();
}

// Opens the dialog with the run's totals; false when it was left without handing money back.
bool pede(QWidget* janela, const QString& tela, const Participantes& p,
          const OpcoesBaixaPagar& opcoes) {
    valor_saldo = p.marcados ? p.saldo_marcado : arredonda_valor(opcoes.saldo_sem_marcados);
    valor_total_documento = 0;
    abreTela(tela, janela);
    titulo_tela_atual = janela->windowTitle();
    return arredonda_valor(valor_total_documento) > 0;
}

// What every run does around its walk: the progress window, a refusal told, the date handed on.
template <class F>
bool executa_baixa(const QString& aviso, F&& corpo) {
    inicia_barra_progresso(0, aviso);
    bool gravou = false;
    QString recusa;
    try {
        gravou = corpo();
    } catch (const Alterado& a) {
        recusa = a.mensagem;
    }
    finaliza_barra_progresso();
    if (!recusa.isEmpty()) {
        mostra_mensagem(recusa);
    }
    return gravou;
}

}  // namespace

ResultadoBaixa baixa_titulos_pagar_dinheiro(QWidget* janela, db::ClientDataSet& titulos) {
    return baixa_titulos_pagar_dinheiro(janela, titulos, {});
}

ResultadoBaixa baixa_titulos_pagar_dinheiro(QWidget* janela, db::ClientDataSet& titulos,
                                            const OpcoesBaixaPagar& opcoes) {
    const Participantes p = participantes(titulos);
    if (!pede(janela, QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_dinheiro"), p, opcoes)) {
        return {false, true};
    }
    Destino d;
    d.conta = conta_selecionada;
    d.descricao_conta = descricao_conta_selecionada;
    d.forma = cartao_selecionado;
    d.descricao_forma = forma_pagamento_ecf;
    d.data = data_pagamento;
    d.rotulo = QStringLiteral("Conta %1 - %2").arg(d.conta).arg(d.descricao_conta);
    double restante = arredonda_valor(valor_total_documento);
    double desconto = arredonda_valor(valor_desconto_item);
    const double informado = arredonda_valor(total_baixa);
    ComprovanteBaixaLote comprovante;
    const QString aviso = opcoes.aviso_dinheiro.isEmpty()
                              ? QStringLiteral("Baixando os Títulos. Aguarde...")
                              : opcoes.aviso_dinheiro;
    // The change the clerk was shown: what the money exceeds the listed balances by.
    const double troco_visto = std::max(0.0, arredonda_valor(restante - p.saldo_participantes));
    PagamentoGravado gravado;
    const bool gravou = executa_baixa(aviso, [&] {
        Baixa b;
        b.dinheiro(p.titulos, restante, desconto, d, troco_visto);
        // The till's receipt is opened once the run has rows to write and before it writes
        // them: a printer that does not answer stops it.
        if (b.vazio() ||
            !comprovante.abre(opcoes.fornecedor > 0 ? opcoes.fornecedor : p.fornecedor_cursor) ||
            !b.grava({})) {
            return false;
        }
        gravado = b.gravado();
        return true;
    });
    if (gravou) {
        comprovante.imprime("INDICE_CNF_CONTAS_PAGAR", d.forma, total_baixa, informado, total_juros,
                            total_desconto);
        avisa_pagamento_gravado(gravado);
        avisa_baixa_sem_extrato({d.forma});
    }
    return {gravou, false};
}

ResultadoBaixa baixa_titulos_pagar_cheque_cliente(QWidget* janela, db::ClientDataSet& titulos) {
    return baixa_titulos_pagar_cheque_cliente(janela, titulos, {});
}

ResultadoBaixa baixa_titulos_pagar_cheque_cliente(QWidget* janela, db::ClientDataSet& titulos,
                                                  const OpcoesBaixaPagar& opcoes) {
    const Participantes p = participantes(titulos);
    const int fornecedor = opcoes.fornecedor > 0 ? opcoes.fornecedor : p.fornecedor_cursor;
    fornecedor_selecionado = fornecedor;
    cds_cheques_pagamento.reset();
    if (!pede(janela, QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_cheque_recebido"), p,
              opcoes) ||
        !cds_cheques_pagamento) {
        return {false, true};
    }
    const std::shared_ptr<db::ClientDataSet> lista = cds_cheques_pagamento;
    cds_cheques_pagamento.reset();
    const int tela_em_uso = tela_sistema_atual;
    tela_cheque_recebido = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_cheque_recebido"));
    tela_sistema_atual = tela_em_uso;
    std::vector<int> numeros;
    for (lista->first(); !lista->eof(); lista->next()) {
        if (lista->fieldByName("NUMERO").asInteger() > 0) {
            numeros.push_back(lista->fieldByName("NUMERO").asInteger());
        }
    }
    double desconto = arredonda_valor(valor_desconto_item);
    const double valor_desconto = desconto;
    const double informado = arredonda_valor(total_baixa);
    ComprovanteBaixaLote comprovante;
    int forma_cheques = 0;
    PagamentoGravado gravado;
    const bool gravou = executa_baixa(QStringLiteral("Baixando os Títulos do Fornecedor. Aguarde..."), [&] {
        Baixa b;
        // The cheques as stored, held by this run: one passed on or deposited meanwhile stops it.
        std::string lista_numeros;
        for (int n : numeros) {
            lista_numeros += (lista_numeros.empty() ? "" : ", ") + std::to_string(n);
        }
        db::Provider prov(dm->Firebird, "MOV_CHEQUE_RECEBIDO");
        prov.setSql("SELECT * FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = :EMPRESA AND NUMERO IN (" +
                    (lista_numeros.empty() ? std::string("0") : lista_numeros) + ")");
        prov.param("EMPRESA") = empresa_atual;
        prov.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& r, db::UpdateKind k, bool&) {
            monta_historico_alteracoes(r);
            grava_historico_sistema(QStringLiteral("MOV_CHEQUE_RECEBIDO"), static_cast<int>(k));
        };
        audita_sob_tela(prov, [] { return tela_cheque_recebido; });
        try {
            db::Statement trava(dm->Firebird,
                                "SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO "
                                "FOR UPDATE WITH LOCK",
                                &b.tx());
            for (int n : numeros) {
                trava.param("EMPRESA") = empresa_atual;
                trava.param("NUMERO") = n;
                trava.execute();
                while (trava.next()) {
                }
            }
        } catch (const db::Error& e) {
            if (e.isLockConflict()) {
                throw Alterado(kAlteradoTitulo);
            }
            throw;
        }
        db::ClientDataSet cheques;
        cheques.setProvider(&prov);
        cheques.open();
        cheques.onReconcileError = trata_erro_gravacao;
        Destino d = destino_empresa("FORMA_PAGAMENTO_CHEQUE_CLIENTE");
        d.data = relogio().date();
        std::size_t posicao = 0;
        double total_cheques = 0;
        double sobra = 0;
        for (int n : numeros) {
            if (!cheques.locate("NUMERO", {db::Value(n)})) {
                continue;  // gone since it was chosen
            }
            const QString status = cheques.fieldByName("STATUS").asString();
            if (status != QLatin1String("Pendente")) {
                throw Alterado(QStringLiteral("O Cheque do Cliente ") + cheques.fieldByName("TITULAR").asString() +
                               QStringLiteral("\nencontra-se com o Status ") + status +
                               QStringLiteral("\n\nSomente é possível utilizar Cheques de Clientes com o Status "
                                              "Pendente. Verifique..."));
            }
            cheques.edit();
            cheques.fieldByName("STATUS") = QStringLiteral("Repassado");
            cheques.fieldByName("DATA_CHEQUE_REPASSADO") = relogio().date();
            cheques.fieldByName("FORNECEDOR") = fornecedor;
            cheques.post();
            d.conta = cheques.fieldByName("CONTA").asInteger();
            d.descricao_conta = descricao_conta(d.conta);
            d.cheque_recebido = n;
            d.rotulo = QStringLiteral("Cheque do Cliente Nº %1 de %2")
                           .arg(cheques.fieldByName("NUMERO_CHEQUE").asString(),
                                cheques.fieldByName("TITULAR").asString());
            numero_documento = n;
            total_cheques += arredonda_valor(cheques.fieldByName("VALOR").asFloat());
            sobra += b.cheque(p.titulos, posicao, cheques.fieldByName("VALOR").asFloat(), desconto, d);
        }
        // A customer's cheque goes to the supplier whole, also for more than the titles owe:
        // the rest is the change the dialog showed. More left than the grid's balances leave
        // means another workstation paid some of them since: that would be given for nothing.
        const double sobra_vista =
            std::max(0.0, arredonda_valor(total_cheques - std::max(0.0, p.saldo_participantes - valor_desconto)));
        if (arredonda_valor(sobra) > arredonda_valor(sobra_vista)) {
            throw Alterado(kAlteradoTitulo);
        }
        if (cheques.changeCount() == 0 || !comprovante.abre(fornecedor)) {
            return false;
        }
        forma_cheques = d.forma;
        if (!b.grava({&cheques})) {
            return false;
        }
        gravado = b.gravado();
        return true;
    });
    if (gravou) {
        data_pagamento = relogio().date();
        comprovante.imprime("INDICE_CNF_CONTAS_PAGAR", forma_cheques, total_baixa, informado,
                            total_juros, total_desconto);
        avisa_pagamento_gravado(gravado);
        // The cheques leave their account by the rows, under the company's form for them.
        avisa_baixa_sem_extrato({forma_cheques});
    }
    return {gravou, false};
}

ResultadoBaixa baixa_titulos_pagar_cheque_empresa(QWidget* janela, db::ClientDataSet& titulos) {
    return baixa_titulos_pagar_cheque_empresa(janela, titulos, {});
}

ResultadoBaixa baixa_titulos_pagar_cheque_empresa(QWidget* janela, db::ClientDataSet& titulos,
                                                  const OpcoesBaixaPagar& opcoes) {
    const Participantes p = participantes(titulos);
    const int fornecedor = opcoes.fornecedor > 0 ? opcoes.fornecedor : p.fornecedor_cursor;
    fornecedor_selecionado = fornecedor;
    cds_cheques_emitidos_pagamento.reset();
    if (!pede(janela, QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_cheque_emitido"), p,
              opcoes) ||
        !cds_cheques_emitidos_pagamento) {
        return {false, true};
    }
    const std::shared_ptr<db::ClientDataSet> lista = cds_cheques_emitidos_pagamento;
    cds_cheques_emitidos_pagamento.reset();
    const int tela_em_uso = tela_sistema_atual;
    tela_cheque_emitido = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_cheque_emitido"));
    tela_sistema_atual = tela_em_uso;
    double desconto = arredonda_valor(valor_desconto_item);
    PagamentoGravado gravado;
    const bool gravou = executa_baixa(QStringLiteral("Baixando os Títulos do Fornecedor. Aguarde..."), [&] {
        Baixa b;
        db::Provider prov(dm->Firebird, "MOV_CHEQUE_EMITIDO");
        prov.setEmptySql();
        prov.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& r, db::UpdateKind k, bool&) {
            monta_historico_alteracoes(r);
            grava_historico_sistema(QStringLiteral("MOV_CHEQUE_EMITIDO"), static_cast<int>(k));
        };
        audita_sob_tela(prov, [] { return tela_cheque_emitido; });
        db::ClientDataSet novos;
        novos.setProvider(&prov);
        novos.open();
        novos.onReconcileError = trata_erro_gravacao;
        db::Statement existente(dm->Firebird,
                                "SELECT STATUS, FORNECEDOR, (SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR I "
                                "WHERE I.EMPRESA = C.EMPRESA AND I.CHEQUE_EMITIDO = C.NUMERO) VINCULOS "
                                "FROM MOV_CHEQUE_EMITIDO C WHERE C.EMPRESA = :EMPRESA AND C.NUMERO = :NUMERO",
                                &b.tx());
        Destino d = destino_empresa("FORMA_PAGAMENTO_CHEQUE_EMITIDO");
        std::size_t posicao = 0;
        const QDate hoje = relogio().date();
        for (lista->first(); !lista->eof(); lista->next()) {
            int numero = lista->fieldByName("NUMERO").asInteger();
            const double valor = arredonda_valor(lista->fieldByName("VALOR").asFloat());
            if (numero > 0) {
                // A cheque chosen in the dialog is still the supplier's, pending and free.
                existente.param("EMPRESA") = empresa_atual;
                existente.param("NUMERO") = numero;
                existente.execute();
                if (!existente.next() || existente.fieldByName("STATUS").asString() != QLatin1String("Pendente") ||
                    existente.fieldByName("FORNECEDOR").asInteger() != fornecedor ||
                    existente.fieldByName("VINCULOS").asInteger() > 0) {
                    throw Alterado(QStringLiteral("O Cheque Emitido Nº ") +
                                   lista->fieldByName("NUMERO_CHEQUE").asString() +
                                   QStringLiteral(" foi Alterado por outro Usuário enquanto a Baixa era feita. "
                                                  "Verifique..."));
                }
                while (existente.next()) {
                }
            } else {
                numero = static_cast<int>(gera_proximo_codigo(dm->Firebird, QStringLiteral("MOV_CHEQUE_EMITIDO")));
                novos.append();
                novos.fieldByName("EMPRESA") = empresa_atual;
                novos.fieldByName("NUMERO") = numero;
                novos.fieldByName("CONTA") = lista->fieldByName("CONTA").asInteger();
                novos.fieldByName("NUMERO_CHEQUE") = lista->fieldByName("NUMERO_CHEQUE").asInteger();
                const QDate emissao = lista->fieldByName("EMISSAO").asDate();
                novos.fieldByName("EMISSAO") =
                    opcoes.emissao_da_lista && emissao.isValid() ? emissao : hoje;
                novos.fieldByName("VENCIMENTO") = lista->fieldByName("VENCIMENTO").asDate();
                novos.fieldByName("VALOR") = valor;
                novos.fieldByName("FORNECEDOR") = fornecedor;
                novos.fieldByName("DESTINATARIO") = lista->fieldByName("DESTINATARIO").asString();
                novos.fieldByName("OBSERVACAO") = lista->fieldByName("OBSERVACAO").asString();
                novos.fieldByName("REFERENCIA") = QStringLiteral("PAGTO DOS TITULOS");
                novos.fieldByName("STATUS") = QStringLiteral("Pendente");
                novos.post();
            }
            d.conta = lista->fieldByName("CONTA").asInteger();
            d.descricao_conta = lista->fieldByName("DESCRICAO_CONTA").asString();
            d.cheque_emitido = numero;
            d.data = lista->fieldByName("VENCIMENTO").asDate();
            d.rotulo = QStringLiteral("Cheque Emitido Nº %1 da Conta %2 - %3")
                           .arg(lista->fieldByName("NUMERO_CHEQUE").asString())
                           .arg(d.conta)
                           .arg(d.descricao_conta);
            numero_documento = numero;
            // The cheque was typed against the balances the grid showed; another workstation
            // paid some of them since, and what is left owes less than the cheque: writing it
            // would give the supplier a cheque worth more than the titles it settles.
            if (b.cheque(p.titulos, posicao, valor, desconto, d) > 0) {
                throw Alterado(kAlteradoTitulo);
            }
        }
        if (b.vazio() && novos.changeCount() == 0) {
            return false;
        }
        if (!b.grava({&novos})) {
            return false;
        }
        gravado = b.gravado();
        return true;
    });
    if (gravou) {
        data_pagamento = relogio().date();
        avisa_pagamento_gravado(gravado);
        // The cheques reach the statement when they clear, and only under the company's switch.
        avisa_baixa_sem_extrato({});
    }
    return {gravou, false};
}

}  // namespace zx::pagar
