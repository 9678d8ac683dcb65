#include "finance/receivables/umov_contas_receber_baixa_titulo_com_cheque_recebido.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "finance/receivables/dialogo_cheques_baixa.h"
#include "finance/receivables/rotinas_receber.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/repasse_titulos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zx {
namespace baixa_cheque_dialogo {

using Tipo = db::ColumnInfo::Type;

const QString kTitulo = QStringLiteral("Baixa dos Títulos com Cheques do Cliente");

// The registered cheque with a bank, agency, account and number, with the payments carrying it.
constexpr const char* kSqlChequeCadastrado =
    R"sql(SELECT FIRST 1 CH.NUMERO, CH.CLIENTE, CH.VENCIMENTO, CH.VALOR, CH.TITULAR, CH.STATUS, CH.CONTA,
 C.DESCRICAO DESCRICAO_CONTA,
 (SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = CH.EMPRESA AND I.CHEQUE_RECEBIDO = CH.NUMERO) I_NUMERO
 FROM MOV_CHEQUE_RECEBIDO CH LEFT JOIN CAD_CONTA C ON C.EMPRESA = CH.EMPRESA AND C.CADASTRO = CH.CONTA
 WHERE CH.EMPRESA = :EMPRESA AND CH.BANCO = :BANCO AND CH.AGENCIA = :AGENCIA AND CH.NUMERO_CONTA = :CONTA
   AND CH.NUMERO_CHEQUE = :CHEQUE)sql";

class Tfrmmov_contas_receber_baixa_titulo_com_cheque_recebido : public DialogoChequesBaixa {
public:
    explicit Tfrmmov_contas_receber_baixa_titulo_com_cheque_recebido(QWidget* pai)
        : DialogoChequesBaixa(pai, {"frmmov_contas_receber_baixa_titulo_com_cheque_recebido", kTitulo,
                                    "frmmov_contas_receber", "frmmov_contas_receber", "dbcheque_recebido",
                                    "edttotal_receber", QStringLiteral("Total à Receber ==>"), "BANCO"}) {
        emissao_ = ui::leData(data_emissao_documento).value_or(relogio().date());
        nomeCliente_ = texto("SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :C", cliente_selecionado);
        montaCampos();
        std::vector<ui::ColunaGrade> colunas = colunas_cheque_digitado();
        colunas.insert(
            colunas.end(),
            {{"CONTA", QStringLiteral("Conta")},
             {"DESCRICAO_CONTA", QStringLiteral("Descrição da Conta Caixa / Cofre"), {}, true},
             {"OBSERVACAO", QStringLiteral("Observação")}});
        monta(std::move(colunas));
        ligaCampos();
        if (caixa_) {
            // Every cheque goes into the till's own account: no account to type.
            for (const char* campo : {"CONTA", "DESCRICAO_CONTA"}) {
                grade_->setColumnHidden(modelo_->colunaDoCampo(campo), true);
            }
        }
        itens_->saltoColuna = [](int c) { return c == 1 || c == 10 ? c + 1 : c; };
        itens_->colunasDecimais = {7};
        itens_->confirmaExclusao = [] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Cheque do Cliente ?"));
        };
    }
    ~Tfrmmov_contas_receber_baixa_titulo_com_cheque_recebido() override { hide(); }

private:
    // The till's own account a fiscal-printer workstation takes every cheque into, when its till
    // says so.
    const std::optional<ContaCaixaBaixa> caixa_ = conta_caixa_baixa();

    static QString descricaoConta(int conta) {
        db::Statement s(dm->Firebird, "SELECT DESCRICAO FROM CAD_CONTA WHERE EMPRESA = :E AND CADASTRO = :C");
        s.param("E") = empresa_atual;
        s.param("C") = conta;
        s.execute();
        return s.next() ? s.field(0).asString() : QString();
    }

    void montaCampos() {
        db::ClientDataSet& c = *cheques_;
        define_campos_cheque_digitado(c);
        campo_lista_memoria(c, "NUMERO", Tipo::Integer);
        campo_lista_memoria(c, "CONTA", Tipo::Integer);
        campo_lista_memoria(c, "DESCRICAO_CONTA", Tipo::String, 50);
    }

    void ligaCampos() {
        db::ClientDataSet& c = *cheques_;
        c.fieldByName("BANCO").onSetText = [this](db::Field& f, const QString& t) {
            f = (QStringLiteral("0") + t.trimmed()).toInt();
            const QString nome = texto("SELECT NOME FROM CAD_BANCO WHERE CADASTRO = :C", f.asInteger());
            if (nome.isEmpty()) {
                f.clear();
                cheques_->fieldByName("NOME_BANCO").clear();
            } else {
                cheques_->fieldByName("NOME_BANCO") = nome;
            }
            avisaCadastrado();
        };
        for (const char* nome : {"AGENCIA", "NUMERO_CONTA", "TITULAR", "OBSERVACAO"}) {
            c.fieldByName(nome).onSetText = [this, nome](db::Field& f, const QString& t) {
                f = t.toUpper();
                if (QLatin1String(nome) == QLatin1String("AGENCIA") || QLatin1String(nome) == QLatin1String("NUMERO_CONTA")) {
                    avisaCadastrado();
                }
            };
        }
        c.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& t) {
            f = (QStringLiteral("0") + t.trimmed()).toInt();
            avisaCadastrado();
        };
        c.fieldByName("VENCIMENTO").onSetText = [this](db::Field& f, const QString& t) {
            vencimento_digitado(*cheques_, f, t, emissao_,
                                QStringLiteral("Data do Vencimento do Cheque não informado ou inválido. Verifique..."),
                                QStringLiteral("Data de Vencimento não pode ser menor que a Data de Emissão. Verifique"));
        };
        c.fieldByName("DIAS").onSetText = [this](db::Field&, const QString& t) { dias_digitados(*cheques_, t, emissao_); };
        c.fieldByName("VALOR").onSetText = grava_valor_celula;
        c.fieldByName("CONTA").onSetText = [this](db::Field& f, const QString& t) {
            const int conta = (QStringLiteral("0") + t.trimmed()).toInt();
            const QString d = descricaoConta(conta);
            if (d.isEmpty()) {
                f.clear();
                cheques_->fieldByName("DESCRICAO_CONTA").clear();
            } else {
                f = conta;
                cheques_->fieldByName("DESCRICAO_CONTA") = d;
            }
        };
    }

    void novaLinha(db::ClientDataSet& ds) override {
        ds.fieldByName("TITULAR") = nomeCliente_;
        contaDoCaixa(ds);
    }
    void contaDoCaixa(db::ClientDataSet& ds) const {
        if (caixa_) {
            ds.fieldByName("CONTA") = caixa_->conta;
            ds.fieldByName("DESCRICAO_CONTA") = caixa_->descricao_conta;
        }
    }
    void confere(db::ClientDataSet& ds) override { confereCheque(ds); }
    bool semCadastro(db::ClientDataSet& ds) override {
        return ds.fieldByName("NOME_BANCO").asString().trimmed().isEmpty();
    }
    QString mensagemVazia() const override { return QStringLiteral("Cheques do Cliente não Informado. Verifique..."); }
    void entrega() override { cds_cheques_pagamento = cheques_; }

    // F4 looks up the customer's registered cheques on the bank, the account on the account; F3
    // opens the cheque entry or the account registration.
    bool teclaPropria(int tecla) override {
        db::ClientDataSet& ds = *cheques_;
        const int coluna = grade_->currentIndex().column();
        const bool banco = coluna == modelo_->colunaDoCampo("BANCO");
        const bool conta = coluna == modelo_->colunaDoCampo("CONTA");
        if ((tecla != Qt::Key_F4 && tecla != Qt::Key_F3) || (!banco && !conta) || (conta && caixa_)) {
            return false;
        }
        if (tecla == Qt::Key_F3) {
            abreTela(banco ? QStringLiteral("frmmov_cheque_recebido") : QStringLiteral("frmcad_conta"), this);
            recarregaDireitos();
            return true;
        }
        if (banco) {
            consultaCheque();
            return true;
        }
        texto_retorno = ds.active() ? ds.fieldByName("DESCRICAO_CONTA").asString() : QString();
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_conta"), this);
        recarregaDireitos();
        if (codigo_retorno != 0) {
            linhaEmEdicao().fieldByName(banco ? "BANCO" : "CONTA").setText(QString::number(codigo_retorno));
            ui::FonteDados::avisaMudanca(ds);
        }
        return true;
    }

    // The customer's registered cheques: the one chosen fills the row as it is registered (its
    // posting then says whether it can pay); one that is gone leaves the row's cheque empty.
    void consultaCheque() {
        texto_retorno.clear();
        codigo_retorno = 0;
        filtro_relatorio = QStringLiteral("CLIENTE");
        banco_cheque_selecionado = 0;
        abreTela(QStringLiteral("frmcons_cheque_recebido"), this);
        filtro_relatorio.clear();
        recarregaDireitos();
        if (codigo_retorno == 0 && banco_cheque_selecionado == 0) {
            return;
        }
        db::ClientDataSet& ds = linhaEmEdicao();
        ds.fieldByName("BANCO") = banco_cheque_selecionado;
        ds.fieldByName("AGENCIA") = agencia_cheque_selecionado;
        ds.fieldByName("NUMERO_CONTA") = conta_cheque_selecionado;
        ds.fieldByName("NUMERO_CHEQUE") = numero_cheque_selecionado;
        if (const auto c = cadastrado(ds)) {
            ds.fieldByName("NOME_BANCO") = texto("SELECT NOME FROM CAD_BANCO WHERE CADASTRO = :C", banco_cheque_selecionado);
            tomaCadastrado(ds, *c);
        } else {
            for (const char* nome : {"BANCO", "NOME_BANCO", "AGENCIA", "NUMERO_CONTA", "NUMERO_CHEQUE", "VENCIMENTO",
                                     "DIAS", "VALOR", "CONTA", "DESCRICAO_CONTA", "TITULAR"}) {
                ds.fieldByName(nome).clear();
            }
            contaDoCaixa(ds);
        }
        ui::FonteDados::avisaMudanca(ds);
    }

    struct Cadastrado {
        int numero = 0;
        int cliente = 0;
        QDate vencimento;
        double valor = 0;
        QString titular, status, descricao_conta;
        int conta = 0;
        int pagamentos = 0;
    };
    std::optional<Cadastrado> cadastrado(db::ClientDataSet& ds) const {
        db::Statement s(dm->Firebird, kSqlChequeCadastrado);
        s.param("EMPRESA") = empresa_atual;
        s.param("BANCO") = ds.fieldByName("BANCO").asInteger();
        s.param("AGENCIA") = ds.fieldByName("AGENCIA").asString();
        s.param("CONTA") = ds.fieldByName("NUMERO_CONTA").asString();
        s.param("CHEQUE") = ds.fieldByName("NUMERO_CHEQUE").asInteger();
        s.execute();
        if (!s.next()) {
            return std::nullopt;
        }
        Cadastrado c;
        c.numero = s.fieldByName("NUMERO").asInteger();
        c.cliente = s.fieldByName("CLIENTE").asInteger();
        c.vencimento = s.fieldByName("VENCIMENTO").asDate();
        c.valor = s.fieldByName("VALOR").asDouble();
        c.titular = s.fieldByName("TITULAR").asString();
        c.status = s.fieldByName("STATUS").asString();
        c.conta = s.fieldByName("CONTA").asInteger();
        c.descricao_conta = s.fieldByName("DESCRICAO_CONTA").asString();
        c.pagamentos = s.fieldByName("I_NUMERO").asInteger();
        return c;
    }

    // Why a registered cheque cannot pay here; empty when it can.
    QString recusa(const Cadastrado& c) const {
        if (c.status != QLatin1String("Pendente")) {
            return QStringLiteral("O Cheque do Cliente encontra-se com o Status ") + c.status +
                   QStringLiteral(". Somente é Possível Lançar Cheques com Status \"Pendente\". Verifique...");
        }
        if (c.cliente != cliente_selecionado) {
            return QStringLiteral("O Referido Cheque não Pertence ao Cliente ") + nomeCliente_ +
                   QStringLiteral(". Verifique...");
        }
        if (c.pagamentos > 0) {
            return QStringLiteral("O Cheque do Cliente já Possuí Títulos Vinculados no Contas a Receber. Verifique...");
        }
        return {};
    }

    void tomaCadastrado(db::ClientDataSet& ds, const Cadastrado& c) {
        ds.fieldByName("NUMERO") = c.numero;
        ds.fieldByName("VENCIMENTO") = c.vencimento;
        ds.fieldByName("DIAS") = static_cast<int>(emissao_.daysTo(c.vencimento));
        ds.fieldByName("VALOR") = arredonda_valor(c.valor);
        ds.fieldByName("CONTA") = c.conta;
        ds.fieldByName("DESCRICAO_CONTA") = c.descricao_conta;
        ds.fieldByName("TITULAR") = c.titular;
        contaDoCaixa(ds);
    }

    // While the cheque is typed: a registered one fills the row or is said to be refused.
    void avisaCadastrado() {
        db::ClientDataSet& ds = *cheques_;
        if (ds.fieldByName("BANCO").asInteger() < 1 || ds.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
            return;
        }
        const auto c = cadastrado(ds);
        if (!c) {
            return;
        }
        const QString r = recusa(*c);
        if (!r.isEmpty()) {
            mostra_mensagem(r);
            return;
        }
        tomaCadastrado(ds, *c);
    }

    void confereCheque(db::ClientDataSet& ds) {
        if (ds.fieldByName("NOME_BANCO").asString().trimmed().isEmpty()) {
            return;  // stored, then taken out again
        }
        if (ds.fieldByName("AGENCIA").asString().trimmed().isEmpty()) {
            recusaLinha(ds, QStringLiteral("Agência Bancária não Informado. Verifique..."));
        }
        if (ds.fieldByName("NUMERO_CONTA").asString().trimmed().isEmpty()) {
            recusaLinha(ds, QStringLiteral("Número da Conta Bancária não Informado. Verifique..."));
        }
        if (ds.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
            recusaLinha(ds, QStringLiteral("Número do Cheque não Informado. Verifique..."));
        }
        const auto c = cadastrado(ds);
        if (!c) {
            if (ds.fieldByName("VENCIMENTO").isNull()) {
                recusaLinha(ds, QStringLiteral("Data do Vencimento do Cheque não Informado. Verifique..."));
            }
            if (!(ds.fieldByName("VALOR").asFloat() > 0)) {
                recusaLinha(ds, QStringLiteral("Valor do Cheque não Informado. Verifique..."));
            }
            if (descricaoConta(ds.fieldByName("CONTA").asInteger()).isEmpty()) {
                recusaLinha(ds, QStringLiteral("Conta Caixa / Cofre do Cheque não Informado. Verifique..."));
            }
            if (ds.fieldByName("TITULAR").asString().trimmed().isEmpty()) {
                recusaLinha(ds, QStringLiteral("Nome do Títular do Cheque não Informado. Verifique..."));
            }
            ds.fieldByName("NUMERO").clear();
        } else {
            const QString r = recusa(*c);
            if (!r.isEmpty()) {
                recusaLinha(ds, r);
            }
            tomaCadastrado(ds, *c);
        }
        if (repetido(ds, [&ds](db::ClientDataSet& o) {
                return o.fieldByName("BANCO").asInteger() == ds.fieldByName("BANCO").asInteger() &&
                       o.fieldByName("AGENCIA").asString() == ds.fieldByName("AGENCIA").asString() &&
                       o.fieldByName("NUMERO_CONTA").asString() == ds.fieldByName("NUMERO_CONTA").asString() &&
                       o.fieldByName("NUMERO_CHEQUE").asInteger() == ds.fieldByName("NUMERO_CHEQUE").asInteger();
            })) {
            recusaLinha(ds, QStringLiteral("O Cheque do Cliente ") + nomeCliente_ +
                                QStringLiteral(" já se Encontra Lançado. Verifique..."));
        }
    }

    QDate emissao_;
    QString nomeCliente_;
};

}  // namespace baixa_cheque_dialogo

void registra_tela_baixa_titulo_com_cheque() {
    registerScreen(QStringLiteral("frmmov_contas_receber_baixa_titulo_com_cheque_recebido"), baixa_cheque_dialogo::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<baixa_cheque_dialogo::Tfrmmov_contas_receber_baixa_titulo_com_cheque_recebido>(pai);
                   });
}

}  // namespace zx
