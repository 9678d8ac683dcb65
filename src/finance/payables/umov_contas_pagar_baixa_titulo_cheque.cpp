#include "finance/payables/umov_contas_pagar_baixa_titulo_cheque.h"

#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_baixa_titulo_com_dinheiro.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace zx::pagar {
namespace cheques_pagar_dialogo {

using Tipo = db::ColumnInfo::Type;

QString moeda(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

// What both cheque dialogs share: the list, the totals, the discount and the buttons; each
// dialog gives its columns and the checks of a row.
class DialogoChequesPagar : public ui::Janela {
protected:
    DialogoChequesPagar(QWidget* pai, const char* tela, const QString& titulo)
        : ui::Janela(pai), cheques_(std::make_shared<db::ClientDataSet>()) {
        setObjectName(QString::fromLatin1(tela));
        setWindowTitle(titulo);
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        nomeFornecedor_ = texto("SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :C", fornecedor_selecionado);
    }

    static QString texto(const char* sql, int codigo) {
        db::Statement s(dm->Firebird, sql);
        s.param("C") = codigo;
        s.execute();
        return s.next() ? s.field(0).asString() : QString();
    }

    // The list is made; the grid, the totals and the buttons are laid out around it.
    void monta(std::vector<ui::ColunaGrade> colunas, const char* campo_vazio) {
        campoVazio_ = campo_vazio;
        db::ClientDataSet& c = *cheques_;
        c.addAggregate("TOTAL", "SUM(VALOR)");
        c.addAggregate("SEQUENCIA", "MAX(SEQ)");
        c.createDataSet();
        c.onNewRecord = [this](db::ClientDataSet& ds) {
            const db::Value seq = ds.aggregateByName("SEQUENCIA").value();
            ds.fieldByName("SEQ") = (seq.isNull() ? 0 : seq.asInteger()) + 1;
            novaLinha(ds);
        };
        c.beforePost = [this](db::ClientDataSet& ds) { confere(ds); };
        c.afterPost = [this](db::ClientDataSet& ds) {
            // A row whose cheque or account was not found never stays in the list.
            if (ds.fieldByName(campoVazio_).isNull()) {
                QTimer::singleShot(0, this, [this] {
                    db::ClientDataSet& d = *cheques_;
                    if (d.state() == db::ClientDataSet::State::Browse && !d.isEmpty() &&
                        d.fieldByName(campoVazio_).isNull()) {
                        d.deleteRecord();
                        ui::FonteDados::avisaMudanca(d);
                        atualizaTotais();
                    }
                });
            }
            atualizaTotais();
        };
        c.afterDelete = [this](db::ClientDataSet&) { atualizaTotais(); };

        auto* corpo = new QVBoxLayout(this);
        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbcheques"));
        modelo_ = new ui::ModeloGrade(c, grade_);
        modelo_->defineColunas(std::move(colunas));
        ui::ligaGrade(grade_, modelo_);
        itens_ = new ui::GradeItens(grade_, modelo_);
        itens_->linhaIntocada = [this] { return cheques_->fieldByName(campoInicial_).asInteger() == 0; };
        itens_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) { return teclaGrade(tecla, mods); };
        corpo->addWidget(grade_);
        auto* g = new QGridLayout;
        edttotal_pagar_ = edit_nomeado(this, "edttotal_pagar", true);
        edttotal_cheques_ = edit_nomeado(this, "edttotal_cheques", true);
        edtpercentual_ = edit_nomeado(this, "edtpercentual_desconto");
        edtdesconto_ = edit_nomeado(this, "edtdesconto");
        edttroco_ = edit_nomeado(this, "edttroco", true);
        int linha = 0;
        for (auto [legenda, e] : {std::pair{QStringLiteral("Total à Pagar ==>"), edttotal_pagar_},
                                  std::pair{QStringLiteral("Total dos Cheques ==>"), edttotal_cheques_},
                                  std::pair{QStringLiteral("%"), edtpercentual_},
                                  std::pair{QStringLiteral("Desconto ==>"), edtdesconto_},
                                  std::pair{QStringLiteral("R$ Troco ==>"), edttroco_}}) {
            g->addWidget(new QLabel(legenda, this), linha, 0);
            g->addWidget(e, linha++, 1);
        }
        corpo->addLayout(g);
        connect(edtpercentual_, &QLineEdit::editingFinished, this, [this] {
            executa([this] {
                const auto p = ui::leNumero(edtpercentual_->text());
                edtdesconto_->setText(p ? moeda(arredonda_valor(*p / 100.0 * valor_saldo)) : QString());
            });
        });
        auto* botoes = new QHBoxLayout;
        const auto botao = [this, botoes](const char* nome, const QString& t, std::function<void()> f) {
            auto* b = new QPushButton(t, this);
            b->setObjectName(QString::fromLatin1(nome));
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [f] { executa(f); });
            botoes->addWidget(b);
            return b;
        };
        btngravar_ = botao("btngravar", QStringLiteral("Gravar"), [this] { gravar(); });
        botao("btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); });
        botao("btnsair", QStringLiteral("Sair"), [this] { reject(); });
        corpo->addLayout(botoes);
        defineTecla(Qt::Key_F10, [this] {
            if (btngravar_->isEnabled()) {
                gravar();
            }
        });
        defineTecla(Qt::Key_Delete, [] {}, Qt::ControlModifier);
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            recarregaDireitos();
        });
        verificaAoMostrar([this] { return verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle()); },
                          [this] {
                              btngravar_->setEnabled(permite_gravar_tela);
                              limpa();
                          });
    }

    virtual void novaLinha(db::ClientDataSet&) {}
    virtual void confere(db::ClientDataSet& ds) = 0;
    // F4 or F3 on the first column.
    virtual void consultaPrimeira(bool cadastro) = 0;
    virtual void entrega() = 0;
    virtual const char* mensagemVazia() const = 0;

    // The dialog works under the payables' rights, whatever a window it opened loaded.
    void recarregaDireitos() {
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_pagar"));
        btngravar_->setEnabled(permite_gravar_tela);
    }

    bool teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
        if (mods != Qt::NoModifier) {
            return false;
        }
        db::ClientDataSet& ds = *cheques_;
        const bool primeira = grade_->currentIndex().column() == 0;
        if ((tecla == Qt::Key_F4 || tecla == Qt::Key_F3) && primeira) {
            consultaPrimeira(tecla == Qt::Key_F3);
            return true;
        }
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && ds.state() == db::ClientDataSet::State::Insert &&
            ds.fieldByName(campoInicial_).asInteger() == 0) {
            ds.cancel();
            ui::FonteDados::avisaMudanca(ds);
            edtpercentual_->setFocus();
            return true;
        }
        return false;
    }

    // The row in edit for a value coming from a lookup.
    db::ClientDataSet& linhaEmEdicao() {
        db::ClientDataSet& ds = *cheques_;
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.isEmpty() ? ds.append() : ds.edit();
        }
        return ds;
    }

    void limpa() {
        edttotal_pagar_->setText(moeda(valor_saldo));
        edtpercentual_->clear();
        edtdesconto_->clear();
        edttroco_->clear();
        cheques_->cancel();
        while (!cheques_->isEmpty()) {
            cheques_->first();
            cheques_->deleteRecord();
        }
        ui::FonteDados::avisaMudanca(*cheques_);
        atualizaTotais();
        grade_->setFocus();
    }

    double totalCheques() const {
        const db::Value v = cheques_->aggregateByName("TOTAL").value();
        return v.isNull() ? 0.0 : arredonda_valor(v.asDouble());
    }

    void atualizaTotais() {
        const double t = totalCheques();
        edttotal_cheques_->setText(moeda(t));
        edttroco_->setText(t > arredonda_valor(valor_saldo) ? moeda(t - valor_saldo) : QString());
    }

    [[noreturn]] void recusaLinha(db::ClientDataSet& ds, const QString& mensagem) {
        mostra_mensagem(mensagem);
        ds.cancel();
        ui::FonteDados::avisaMudanca(ds);
        throw Abort();
    }

    // Another row (other SEQ) holding the same `igual`.
    bool repetido(db::ClientDataSet& ds, const std::function<bool(db::ClientDataSet&)>& igual) {
        db::ClientDataSet outro;
        outro.cloneCursor(ds);
        for (outro.first(); !outro.eof(); outro.next()) {
            if (outro.fieldByName("SEQ").asInteger() != ds.fieldByName("SEQ").asInteger() && igual(outro)) {
                return true;
            }
        }
        return false;
    }

    void gravar() {
        cheques_->cancel();
        ui::FonteDados::avisaMudanca(*cheques_);
        if (cheques_->isEmpty()) {
            grade_->setFocus();
            mostra_mensagem(QString::fromUtf8(mensagemVazia()));
            return;
        }
        entrega();
        total_baixa = totalCheques();
        valor_desconto_item = arredonda_valor(ui::leNumero(edtdesconto_->text()).value_or(0.0));
        valor_total_documento = arredonda_valor(total_baixa + valor_desconto_item);
        accept();
    }

    std::shared_ptr<db::ClientDataSet> cheques_;
    QString nomeFornecedor_;
    const char* campoVazio_ = "NUMERO";
    const char* campoInicial_ = "BANCO";
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* itens_ = nullptr;
    QLineEdit *edttotal_pagar_ = nullptr, *edttotal_cheques_ = nullptr, *edtpercentual_ = nullptr,
              *edtdesconto_ = nullptr, *edttroco_ = nullptr;
    QPushButton* btngravar_ = nullptr;
};

// Customers' cheques in hand, found by bank, agency, account and number.
class Tfrmmov_contas_pagar_baixa_titulo_com_cheque_recebido : public DialogoChequesPagar {
public:
    explicit Tfrmmov_contas_pagar_baixa_titulo_com_cheque_recebido(QWidget* pai)
        : DialogoChequesPagar(pai, "frmmov_contas_pagar_baixa_titulo_com_cheque_recebido",
                              QStringLiteral("Baixa dos Títulos com Cheques do Cliente")) {
        db::ClientDataSet& c = *cheques_;
        campo_lista_memoria(c, "SEQ", Tipo::Integer);
        campo_lista_memoria(c, "NUMERO", Tipo::Integer);
        campo_lista_memoria(c, "BANCO", Tipo::Integer);
        campo_lista_memoria(c, "NOME_BANCO", Tipo::String, 50);
        campo_lista_memoria(c, "AGENCIA", Tipo::String, 20);
        campo_lista_memoria(c, "NUMERO_CONTA", Tipo::String, 20);
        campo_lista_memoria(c, "NUMERO_CHEQUE", Tipo::Integer);
        campo_lista_memoria(c, "VENCIMENTO", Tipo::Date);
        campo_lista_memoria(c, "VALOR", Tipo::Float);
        campo_lista_memoria(c, "TITULAR", Tipo::String, 80);
        monta({{"BANCO", QStringLiteral("Banco")},
               {"NOME_BANCO", QStringLiteral("Nome do Banco"), {}, true},
               {"AGENCIA", QStringLiteral("Agência")},
               {"NUMERO_CONTA", QStringLiteral("Nº Conta")},
               {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
               {"VENCIMENTO", QStringLiteral("Vencto"), {}, true},
               {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), true},
               {"TITULAR", QStringLiteral("Nome do Títular do Cheque"), {}, true}},
              "NUMERO");
        itens_->saltoColuna = [](int col) { return col == 1 ? 2 : col; };
        itens_->confirmaExclusao = [] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Registro ?"));
        };
        c.fieldByName("BANCO").onSetText = [this](db::Field& f, const QString& t) {
            f = (QStringLiteral("0") + t.trimmed()).toInt();
            const QString nome = texto("SELECT NOME FROM CAD_BANCO WHERE CADASTRO = :C", f.asInteger());
            if (nome.isEmpty()) {
                f.clear();
                cheques_->fieldByName("NOME_BANCO").clear();
            } else {
                cheques_->fieldByName("NOME_BANCO") = nome;
            }
            preenche(*cheques_);
        };
        for (const char* nome : {"AGENCIA", "NUMERO_CONTA"}) {
            c.fieldByName(nome).onSetText = [this](db::Field& f, const QString& t) {
                f = t.toUpper();
                preenche(*cheques_);
            };
        }
        c.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& t) {
            f = (QStringLiteral("0") + t.trimmed()).toInt();
            preenche(*cheques_);
        };
    }

private:
    struct Cheque {
        int numero = 0;
        QDate vencimento;
        double valor = 0;
        QString titular, status;
    };

    static std::optional<Cheque> busca(int banco, const QString& agencia, const QString& conta, int numero) {
        db::Statement s(dm->Firebird,
                        "SELECT FIRST 1 NUMERO, VENCIMENTO, VALOR, TITULAR, STATUS FROM MOV_CHEQUE_RECEBIDO "
                        "WHERE EMPRESA = :EMPRESA AND BANCO = :BANCO AND AGENCIA = :AGENCIA "
                        "AND NUMERO_CONTA = :CONTA AND NUMERO_CHEQUE = :CHEQUE");
        s.param("EMPRESA") = empresa_atual;
        s.param("BANCO") = banco;
        s.param("AGENCIA") = agencia;
        s.param("CONTA") = conta;
        s.param("CHEQUE") = numero;
        s.execute();
        if (!s.next()) {
            return std::nullopt;
        }
        return Cheque{s.fieldByName("NUMERO").asInteger(), s.fieldByName("VENCIMENTO").asDate(),
                      arredonda_valor(s.fieldByName("VALOR").asDouble()), s.fieldByName("TITULAR").asString(),
                      s.fieldByName("STATUS").asString()};
    }

    static std::optional<Cheque> buscaLinha(db::ClientDataSet& ds) {
        return busca(ds.fieldByName("BANCO").asInteger(), ds.fieldByName("AGENCIA").asString(),
                     ds.fieldByName("NUMERO_CONTA").asString(), ds.fieldByName("NUMERO_CHEQUE").asInteger());
    }

    static void poe(db::ClientDataSet& ds, const std::optional<Cheque>& c) {
        for (const char* campo : {"NUMERO", "VENCIMENTO", "VALOR", "TITULAR"}) {
            ds.fieldByName(campo).clear();
        }
        if (c) {
            ds.fieldByName("NUMERO") = c->numero;
            ds.fieldByName("VENCIMENTO") = c->vencimento;
            ds.fieldByName("VALOR") = c->valor;
            ds.fieldByName("TITULAR") = c->titular;
        }
    }

    void preenche(db::ClientDataSet& ds) { poe(ds, buscaLinha(ds)); }

    void confere(db::ClientDataSet& ds) override {
        const auto c = buscaLinha(ds);
        poe(ds, c);
        if (!c) {
            return;  // stored, then taken out again
        }
        if (c->status != QLatin1String("Pendente")) {
            recusaLinha(ds, QStringLiteral("O Cheque do Cliente ") + c->titular +
                                QStringLiteral("\nencontra-se com o Status ") + c->status +
                                QStringLiteral("\n\nSomente é possível utilizar Cheques de Clientes com o Status "
                                               "Pendente. Verifique..."));
        }
        if (repetido(ds, [n = c->numero](db::ClientDataSet& o) { return o.fieldByName("NUMERO").asInteger() == n; })) {
            recusaLinha(ds, QStringLiteral("O Cheque do Cliente ") + c->titular +
                                QStringLiteral("\njá se encontra lançado. Verifique..."));
        }
    }

    void consultaPrimeira(bool cadastro) override {
        if (cadastro) {
            numero_documento = 0;
            abreTela(QStringLiteral("frmmov_cheque_recebido"), this);
            recarregaDireitos();
            return;
        }
        texto_retorno.clear();
        codigo_retorno = 0;
        filtro_relatorio = QStringLiteral("PENDENTE");
        banco_cheque_selecionado = 0;
        abreTela(QStringLiteral("frmcons_cheque_recebido"), this);
        filtro_relatorio.clear();
        recarregaDireitos();
        if (codigo_retorno == 0 && banco_cheque_selecionado == 0) {
            return;
        }
        db::ClientDataSet& ds = linhaEmEdicao();
        ds.fieldByName("BANCO") = banco_cheque_selecionado;
        ds.fieldByName("NOME_BANCO") = texto("SELECT NOME FROM CAD_BANCO WHERE CADASTRO = :C", banco_cheque_selecionado);
        ds.fieldByName("AGENCIA") = agencia_cheque_selecionado;
        ds.fieldByName("NUMERO_CONTA") = conta_cheque_selecionado;
        ds.fieldByName("NUMERO_CHEQUE") = numero_cheque_selecionado;
        preenche(ds);
        ui::FonteDados::avisaMudanca(ds);
    }

    const char* mensagemVazia() const override { return "Cheques do Cliente não Informado. Verifique..."; }

    void entrega() override { cds_cheques_pagamento = cheques_; }
};

// The company's own cheques: typed now, or pending ones of the supplier not yet tied to a title.
class Tfrmmov_contas_pagar_baixa_titulo_com_cheque_emitido : public DialogoChequesPagar {
public:
    explicit Tfrmmov_contas_pagar_baixa_titulo_com_cheque_emitido(QWidget* pai)
        : DialogoChequesPagar(pai, "frmmov_contas_pagar_baixa_titulo_com_cheque_emitido",
                              QStringLiteral("Baixa dos Títulos com Cheques Emitidos pela Empresa")) {
        campoInicial_ = "CONTA";
        db::ClientDataSet& c = *cheques_;
        campo_lista_memoria(c, "SEQ", Tipo::Integer);
        campo_lista_memoria(c, "NUMERO", Tipo::Integer);
        campo_lista_memoria(c, "CONTA", Tipo::Integer);
        campo_lista_memoria(c, "DESCRICAO_CONTA", Tipo::String, 50);
        campo_lista_memoria(c, "AGENCIA", Tipo::String, 20);
        campo_lista_memoria(c, "NUMERO_CONTA", Tipo::String, 20);
        campo_lista_memoria(c, "NUMERO_CHEQUE", Tipo::Integer);
        campo_lista_memoria(c, "EMISSAO", Tipo::Date);
        campo_lista_memoria(c, "VENCIMENTO", Tipo::Date);
        campo_lista_memoria(c, "DIAS", Tipo::Integer);
        campo_lista_memoria(c, "VALOR", Tipo::Float);
        campo_lista_memoria(c, "DESTINATARIO", Tipo::String, 80);
        campo_lista_memoria(c, "OBSERVACAO", Tipo::String, 80);
        monta({{"CONTA", QStringLiteral("Conta")},
               {"DESCRICAO_CONTA", QStringLiteral("Descrição da Conta Corrente"), {}, true},
               {"AGENCIA", QStringLiteral("Agência"), {}, true},
               {"NUMERO_CONTA", QStringLiteral("Nº Conta"), {}, true},
               {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
               {"EMISSAO", QStringLiteral("Emissão"), {}, true},
               {"VENCIMENTO", QStringLiteral("Vencto")},
               {"DIAS", QStringLiteral("Dias")},
               {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
               {"DESTINATARIO", QStringLiteral("Nome do Destinatário  do Cheque")},
               {"OBSERVACAO", QStringLiteral("Observação")}},
              "CONTA");
        itens_->saltoColuna = [](int col) { return col >= 1 && col <= 3 ? 4 : col == 5 ? 6 : col; };
        itens_->colunasDecimais = {8};
        itens_->confirmaExclusao = [] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Cheque Emitido ?"));
        };
        c.fieldByName("CONTA").onSetText = [this](db::Field&, const QString& t) {
            tomaConta((QStringLiteral("0") + t.trimmed()).toInt());
            avisaExistente();
        };
        c.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& t) {
            f = (QStringLiteral("0") + t.trimmed()).toInt();
            avisaExistente();
        };
        c.fieldByName("VENCIMENTO").onSetText = [this](db::Field& f, const QString& t) {
            const QDate base = relogio().date();
            if (!t.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
                f.clear();
                cheques_->fieldByName("DIAS").clear();
                return;
            }
            vencimento_digitado(*cheques_, f, t, base,
                                QStringLiteral("Data do Vencimento do Cheque não informado ou inválido. Verifique..."),
                                QStringLiteral("Data de Vencimento não pode ser menor que a Data de Emissão. Verifique"));
        };
        c.fieldByName("DIAS").onSetText = [this](db::Field&, const QString& t) {
            dias_digitados(*cheques_, t, relogio().date());
        };
        c.fieldByName("VALOR").onSetText = [](db::Field& f, const QString& t) {
            f = arredonda_valor(ui::leNumero(t).value_or(0.0));
        };
        for (const char* nome : {"DESTINATARIO", "OBSERVACAO"}) {
            c.fieldByName(nome).onSetText = [](db::Field& f, const QString& t) { f = t.toUpper(); };
        }
    }

private:
    void novaLinha(db::ClientDataSet& ds) override {
        ds.fieldByName("EMISSAO") = relogio().date();
        ds.fieldByName("DESTINATARIO") = nomeFornecedor_.toUpper();
    }

    // Only bank accounts draw cheques; anything else is said and leaves the row without one.
    void tomaConta(int conta) {
        db::ClientDataSet& ds = *cheques_;
        db::Statement s(dm->Firebird,
                        "SELECT DESCRICAO, TIPO_CONTA, AGENCIA, NUMERO_CONTA FROM CAD_CONTA "
                        "WHERE EMPRESA = :E AND CADASTRO = :C");
        s.param("E") = empresa_atual;
        s.param("C") = conta;
        s.execute();
        const bool existe = s.next();
        const QString tipo = existe ? s.fieldByName("TIPO_CONTA").asString() : QString();
        if (!existe || (tipo != QStringLiteral("Conta Corrente") && tipo != QStringLiteral("Aplicação Financeira"))) {
            for (const char* campo : {"CONTA", "DESCRICAO_CONTA", "AGENCIA", "NUMERO_CONTA"}) {
                ds.fieldByName(campo).clear();
            }
            if (existe) {
                mostra_mensagem(QStringLiteral("A Conta ") + s.fieldByName("DESCRICAO").asString() +
                                QStringLiteral(" não é uma Conta Bancária.\nSomente é possível utilizar Contas "
                                               "Bancárias (Conta Corrente e/ou Aplicação Financeira). Verifique..."));
            }
            return;
        }
        ds.fieldByName("CONTA") = conta;
        ds.fieldByName("DESCRICAO_CONTA") = s.fieldByName("DESCRICAO").asString();
        ds.fieldByName("AGENCIA") = s.fieldByName("AGENCIA").asString();
        ds.fieldByName("NUMERO_CONTA") = s.fieldByName("NUMERO_CONTA").asString();
    }

    struct Existente {
        int numero = 0;
        int fornecedor = 0;
        QDate vencimento;
        double valor = 0;
        QString destinatario, status;
        int vinculos = 0;
    };

    static std::optional<Existente> existente(db::ClientDataSet& ds) {
        db::Statement s(dm->Firebird,
                        "SELECT FIRST 1 C.NUMERO, C.FORNECEDOR, C.VENCIMENTO, C.VALOR, C.DESTINATARIO, C.STATUS, "
                        "(SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR I WHERE I.EMPRESA = C.EMPRESA "
                        "AND I.CHEQUE_EMITIDO = C.NUMERO) I_NUMERO FROM MOV_CHEQUE_EMITIDO C "
                        "WHERE C.EMPRESA = :E AND C.CONTA = :CONTA AND C.NUMERO_CHEQUE = :CHEQUE");
        s.param("E") = empresa_atual;
        s.param("CONTA") = ds.fieldByName("CONTA").asInteger();
        s.param("CHEQUE") = ds.fieldByName("NUMERO_CHEQUE").asInteger();
        s.execute();
        if (!s.next()) {
            return std::nullopt;
        }
        return Existente{s.fieldByName("NUMERO").asInteger(),      s.fieldByName("FORNECEDOR").asInteger(),
                         s.fieldByName("VENCIMENTO").asDate(),     arredonda_valor(s.fieldByName("VALOR").asDouble()),
                         s.fieldByName("DESTINATARIO").asString(), s.fieldByName("STATUS").asString(),
                         s.fieldByName("I_NUMERO").asInteger()};
    }

    // Why a registered cheque cannot pay the supplier; empty when it can.
    QString recusa(const Existente& e) const {
        if (e.status != QLatin1String("Pendente")) {
            return QStringLiteral("O Cheque Emitido encontra-se com o Status ") + e.status +
                   QStringLiteral(". Somente é Possível Lançar Cheques com Status \"Pendente\". Verifique...");
        }
        if (e.fornecedor != fornecedor_selecionado) {
            return QStringLiteral("O Referido Cheque não Pertence ao Fornecedor ") + nomeFornecedor_ +
                   QStringLiteral(". Verifique...");
        }
        if (e.vinculos > 0) {
            return QStringLiteral("O Referido Cheque já Possuí Títulos Vinculados no Contas a Pagar. Verifique...");
        }
        return {};
    }

    void toma(db::ClientDataSet& ds, const Existente& e) {
        ds.fieldByName("NUMERO") = e.numero;
        ds.fieldByName("VENCIMENTO") = e.vencimento;
        ds.fieldByName("DIAS") = static_cast<int>(relogio().date().daysTo(e.vencimento));
        ds.fieldByName("VALOR") = e.valor;
        ds.fieldByName("DESTINATARIO") = e.destinatario;
    }

    void avisaExistente() {
        db::ClientDataSet& ds = *cheques_;
        if (ds.fieldByName("CONTA").asInteger() < 1 || ds.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
            return;
        }
        const auto e = existente(ds);
        if (!e) {
            return;
        }
        const QString r = recusa(*e);
        if (!r.isEmpty()) {
            recusaLinha(ds, r);
        }
        toma(ds, *e);
    }

    void confere(db::ClientDataSet& ds) override {
        if (ds.fieldByName("CONTA").isNull()) {
            return;  // stored, then taken out again
        }
        if (ds.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
            recusaLinha(ds, QStringLiteral("Número do Cheque não Informado. Verifique..."));
        }
        if (ds.fieldByName("VENCIMENTO").isNull()) {
            recusaLinha(ds, QStringLiteral("Data do Vencimento do Cheque não Informado. Verifique..."));
        }
        if (!(ds.fieldByName("VALOR").asFloat() > 0)) {
            recusaLinha(ds, QStringLiteral("Valor do Cheque não Informado. Verifique..."));
        }
        if (ds.fieldByName("DESTINATARIO").asString().trimmed().isEmpty()) {
            recusaLinha(ds, QStringLiteral("Nome do Destinatário do Cheque não Informado. Verifique..."));
        }
        const auto e = existente(ds);
        if (e) {
            const QString r = recusa(*e);
            if (!r.isEmpty()) {
                recusaLinha(ds, r);
            }
            toma(ds, *e);
        } else {
            ds.fieldByName("NUMERO").clear();
        }
        const int conta = ds.fieldByName("CONTA").asInteger();
        const int numero = ds.fieldByName("NUMERO_CHEQUE").asInteger();
        if (repetido(ds, [conta, numero](db::ClientDataSet& o) {
                return o.fieldByName("CONTA").asInteger() == conta && o.fieldByName("NUMERO_CHEQUE").asInteger() == numero;
            })) {
            recusaLinha(ds, QStringLiteral("O Cheque Emitido p/ ") + nomeFornecedor_ +
                                QStringLiteral(" já se Encontra Lançado. Verifique..."));
        }
    }

    void consultaPrimeira(bool cadastro) override {
        if (cadastro) {
            abreTela(QStringLiteral("frmcad_conta"), this);
            recarregaDireitos();
            return;
        }
        db::ClientDataSet& ds = *cheques_;
        texto_retorno = ds.active() ? ds.fieldByName("DESCRICAO_CONTA").asString() : QString();
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_conta"), this);
        filtro_relatorio.clear();
        recarregaDireitos();
        if (codigo_retorno != 0) {
            linhaEmEdicao();
            tomaConta(codigo_retorno);
            ui::FonteDados::avisaMudanca(ds);
        }
    }

    const char* mensagemVazia() const override { return "Cheques Emitidos não Informado. Verifique..."; }

    void entrega() override { cds_cheques_emitidos_pagamento = cheques_; }
};

}  // namespace cheques_pagar_dialogo

void registra_telas_baixa_titulos_pagar() {
    using namespace cheques_pagar_dialogo;
    registra_tela_baixa_titulo_com_dinheiro_pagar();
    registerScreen(QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_cheque_recebido"),
                   QStringLiteral("Baixa dos Títulos com Cheques do Cliente"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_contas_pagar_baixa_titulo_com_cheque_recebido>(pai);
                   });
    registerScreen(QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_cheque_emitido"),
                   QStringLiteral("Baixa dos Títulos com Cheques Emitidos pela Empresa"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_contas_pagar_baixa_titulo_com_cheque_emitido>(pai);
                   });
}

}  // namespace zx::pagar
