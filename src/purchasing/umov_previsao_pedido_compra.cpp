/*
 * Declares and runs the window that records a purchase order forecast: a header with supplier,
 * issue date, expected billing date and order number, and a grid of instalments. A declaration
 * object tells the base window which tables, queries and grid to use, and the constructor then
 * adds the header controls and hooks the instalment dataset's events. A typed due date is checked
 * on entry, the whole line again before it is posted, and the header in valida(). Changing the
 * supplier, or posting or deleting an instalment, first locks a forecast that is already stored.
 * Refusals show a message and throw Abort, which stops the operation under way.
 */
#include "purchasing/umov_previsao_pedido_compra.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/codigos_cabecalho.h"
#include "forms/janela_movimento.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/ligacao_campo.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace zx {
namespace previsao {

// The LEFT JOIN keeps the forecast readable when its supplier has no row in CAD_PESSOA; the name
// then comes back null. NOME_FORNECEDOR is an alias, not a column of the forecast table, and the
// supplier lookup refills it under the same name.
const char* const kSqlPrevisao = R"sql(SELECT P.EMPRESA, P.NUMERO, P.FORNECEDOR, FO.NOME NOME_FORNECEDOR, P.EMISSAO,
       P.PREVISAO_FATURAMENTO, P.NUMERO_PEDIDO, P.OBSERVACAO
  FROM MOV_PREVISAO_PEDIDO_COMPRA P
  LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = P.FORNECEDOR
 WHERE P.EMPRESA = :EMPRESA AND P.NUMERO = :NUMERO)sql";

const char* const kSqlParcelas = R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.VENCIMENTO, I.VALOR
  FROM MOV_IT_PREVISAO_PEDIDO_COMPRA I
 WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

const QString kVencimentoAnterior =
    QStringLiteral("A Data do Vencimento não pode ser Menor que a Data da Emissão do Pedido. Verifique...");

// Positions in g.colunas, which must keep this order: the decimal column, the cursor jump and the
// Enter handling in ligaParcelas() all compare against these numbers.
enum Coluna { Parcela = 0, Vencimento = 1, Valor = 2 };

// The mask shapes the text but does not make it a real date, so valida() still parses what was
// typed.
ui::Controle dataPrevisao(const char* nome, const QString& rotulo, const char* coluna) {
    return ui::edit(nome, rotulo, coluna, 80).comFormato({{}, {}, QStringLiteral("##/##/####")});
}

// The detail table, its query and its grid are matched by position. Here each list has one entry,
// which is why the window reaches the instalments through detalhe(0) and grade(0).
forms::DeclaracaoJanelaMovimento declaracao_previsao() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = QStringLiteral("frmmov_previsao_pedido_compra");
    d.registro.tabela = "MOV_PREVISAO_PEDIDO_COMPRA";
    d.registro.detalhes = {"MOV_IT_PREVISAO_PEDIDO_COMPRA"};
    d.registro.sql_detalhes = {kSqlParcelas};
    d.registro.sql_cabecalho = kSqlPrevisao;
    d.registro.numero_gerador = true;
    d.titulo = QStringLiteral("Previsão dos Pedidos de Compra");
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbvencimentos");
    g.colunas = {{"SEQ", QStringLiteral("Parcela"), {}, true},
                 {"VENCIMENTO", QStringLiteral("Vencimento")},
                 {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")}};
    g.decimais = {Valor};
    // The cursor never rests on the instalment number: column 0 is sent to 1, while 1 and 2 stay
    // where they are.
    g.salto = [](int c) { return c == Parcela ? static_cast<int>(Vencimento) : c; };
    g.pergunta_exclusao = [](db::ClientDataSet&) {
        return QStringLiteral("Desejas Realmente Excluir o Vencimento da Previsão do Pedido de Compra ?");
    };
    d.grades = {g};
    d.item = QStringLiteral("Previsão do Pedido de Compra");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Previsão do Pedido de Compra não foi Salvo.\r\rDesejas Realmente Sair da Tela e "
        "Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Previsão do Pedido de Compra foram Alterados.\r\rDesejas Realmente Sair da "
        "Tela e Desfazer as Alterações ?");
    return d;
}

class Tfrmmov_previsao_pedido_compra;

// The supplier: reading it takes the stored forecast's lock again.
class FornecedorPrevisao : public forms::CodigosCabecalho {
public:
    FornecedorPrevisao(forms::JanelaMovimento* janela, std::function<bool()> editavel)
        : forms::CodigosCabecalho(janela, janela->cabecalho(), std::move(editavel),
                                  QStringLiteral("frmmov_previsao_pedido_compra")),
          janela_(janela) {}

protected:
    // A new forecast, one numbered 0 or one already locked needs nothing here. Locking when the
    // supplier is read means the record is held before the header starts to differ from what is
    // stored.
    void trava() override {
        if (janela_->registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado &&
            janela_->registro().numero() > 0 && !janela_->registro().bloqueado()) {
            janela_->bloqueiaRegistro();
        }
    }
    // These variables are shared with other screens, so values left by an earlier selection are
    // cleared and cannot be taken for this one's.
    void antesCadastro(const forms::MembroCodigo&) override {
        cliente_selecionado = fornecedor_selecionado = 0;
        cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = false;
    }

private:
    forms::JanelaMovimento* janela_;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<forms::MembroCodigo>& membros_previsao() {
    static const std::vector<forms::MembroCodigo> lista = [] {
        forms::MembroCodigo m = forms::MembroCodigo::de(
            "fornecedor", "FORNECEDOR", "SELECT CADASTRO, NOME, TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        m.semente = "NOME_FORNECEDOR";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.papeis = forms::Fornecedores;
        // Copies NOME from the row found into the header's NOME_FORNECEDOR, so the name shown
        // follows the code.
        m.preenche = {{"NOME_FORNECEDOR", "NOME"}};
        m.trava = true;
        // Needs TIPO_FORNECEDOR in the lookup's SELECT above; dropping that column would leave the
        // role test without its value.
        m.teste = [](const forms::LinhaCodigo& r, bool digitado, db::ClientDataSet&) {
            return forms::teste_papel(r, digitado, "TIPO_FORNECEDOR", nullptr,
                                      " não está configurado como Fornecedor. Verifique...");
        };
        return std::vector<forms::MembroCodigo>{m};
    }();
    return lista;
}

class Tfrmmov_previsao_pedido_compra : public forms::JanelaMovimento {
public:
    // Order matters: the controls are added before ligacao() and campo() look them up by name, and
    // the instalment hooks go in last, wrapping the handlers the base window has already set.
    explicit Tfrmmov_previsao_pedido_compra(QWidget* pai) : forms::JanelaMovimento(declaracao_previsao(), pai) {
        auto* corpo = layoutJanela();
        auto* topo = new QVBoxLayout;
        corpo->insertLayout(1, topo);
        adicionaLinha(topo,
                      {{ui::edit("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70).obrigatorio(),
                        ui::edit("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"),
                                 "NOME_FORNECEDOR", 380)},
                       {QStringLiteral("edtfornecedor")}});
        adicionaLinha(topo,
                      {{dataPrevisao("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO"),
                        dataPrevisao("edtprevisao_faturamento", QStringLiteral("Prev. Faturamento"),
                                     "PREVISAO_FATURAMENTO"),
                        ui::edit("edtnumero_pedido", QStringLiteral("Nº do Pedido"), "NUMERO_PEDIDO", 110)
                            .maiusculas()
                            .maximo(15)},
                       {}});
        formulario().adiciona(
            ui::memo("memobservacao", QStringLiteral("Observações"), "OBSERVACAO", 480, 60).maiusculas(), topo);
        // The name belongs to the person's record and is filled from the supplier code, so it is
        // not typed here.
        ligacao(QStringLiteral("edtnome_fornecedor"))->defineSomenteLeitura(true);

        // The number's lookup beside it.
        auto* sbnumero = botaoConsulta(QStringLiteral("sbnumero"));
        sbnumero->setToolTip(QStringLiteral("Consulta"));
        layoutNumero()->insertWidget(2, sbnumero);
        connect(sbnumero, &QToolButton::clicked, this, [this] { executa([this] { consultaNumero(); }); });
        // F4 acts on the number alone; with the focus in another control this handler does
        // nothing.
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == campo(QStringLiteral("edtnumero"))) {
                consultaNumero();
            }
        });

        QHBoxLayout* botoes = layoutBotoes();
        botoes->insertWidget(botoes->indexOf(campo(QStringLiteral("btnlimpar"))),
                             botao("btnexcluir", QStringLiteral("Excluir")));
        connect(static_cast<QPushButton*>(campo(QStringLiteral("btnexcluir"))), &QPushButton::clicked, this,
                [this] { executa([this] { btnexcluirClick(); }); });

        // The edit test is passed as a lambda, so it is evaluated when needed and not fixed at its
        // value during construction.
        fornecedor_ = new FornecedorPrevisao(this, [this] { return emEdicao(); });
        fornecedor_->instala(membros_previsao());
        defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, cabecalho()); });
        defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cabecalho()); },
                    Qt::ControlModifier);

        ligaParcelas();
    }

protected:
    QWidget* primeiroCampo() const override { return controle(QStringLiteral("edtfornecedor")); }

    // A new forecast starts with today as issue date, which gives the due date checks something to
    // compare with from the first instalment.
    void novoRegistro() override { cabecalho().fieldByName("EMISSAO").setValue(QDate::currentDate()); }

    // Stops at the first problem: supplier, then issue date, then expected billing date. Each
    // failure puts the focus on the field at fault before throwing.
    void valida() override {
        const auto falha = [this](const QString& texto, const char* nome) {
            mostra_mensagem(texto);
            focaCampo(QString::fromLatin1(nome));
            throw Abort();
        };
        if (verifica_campo_nao_informado(cabecalho().fieldByName("FORNECEDOR").asString().trimmed(),
                                         QStringLiteral("Fornecedor"))) {
            focaCampo(QStringLiteral("edtfornecedor"));
            throw Abort();
        }
        // Parses the text in the control and not the dataset field, so a half-typed date is
        // refused even if it never reached the header.
        if (!ui::leData(static_cast<QLineEdit*>(campo(QStringLiteral("edtemissao")))->text())) {
            falha(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."), "edtemissao");
        }
        if (!ui::leData(static_cast<QLineEdit*>(campo(QStringLiteral("edtprevisao_faturamento")))->text())) {
            falha(QStringLiteral("Data da Previsão de Faturamento não Informado ou Inválido. Verifique..."),
                  "edtprevisao_faturamento");
        }
    }

private:
    db::ClientDataSet& parcelas() { return registro().detalhe(0); }

    // Each dataset handler keeps the one it replaces and runs it first, so the base window's
    // behaviour is preserved. Call this once: a second call would wrap these handlers again and
    // repeat the checks and messages.
    void ligaParcelas() {
        db::ClientDataSet& p = parcelas();
        // The fields are made anew each time the lines are read.
        const auto ligaVencimento = [this](db::ClientDataSet& l) {
            // With this handler set, typed text is stored by vencimentoDigitado(), which has to
            // set or clear the field itself.
            l.fieldByName("VENCIMENTO").onSetText = [this](db::Field& f, const QString& texto) {
                vencimentoDigitado(f, texto);
            };
        };
        // Covers the fields that exist now; afterOpen below covers those made by later reads.
        ligaVencimento(p);
        p.afterOpen = [ligaVencimento, antes = p.afterOpen](db::ClientDataSet& l) {
            if (antes) {
                antes(l);
            }
            ligaVencimento(l);
        };
        // An Abort thrown by confereParcela() leaves the line unposted and still being edited.
        p.beforePost = [this, antes = p.beforePost](db::ClientDataSet& l) {
            if (antes) {
                antes(l);
            }
            confereParcela(l);
        };
        // A line without a due date is no instalment.
        p.afterPost = [antes = p.afterPost](db::ClientDataSet& l) {
            if (antes) {
                antes(l);
            }
            // Such a line passed confereParcela() unchecked, so it is removed here, after the
            // post, whatever its value. The deletion goes through beforeDelete like any other.
            if (l.fieldByName("VENCIMENTO").isNull()) {
                l.deleteRecord();
            }
        };
        p.beforeDelete = [this, antes = p.beforeDelete](db::ClientDataSet& l) {
            if (antes) {
                antes(l);
            }
            travaGravado();
        };
        ui::GradeItens& g = grade(0);
        // A line counts as untouched when it has no due date, a zero value and no edit pending in
        // the grid's model.
        g.linhaIntocada = [this, &p] {
            return p.fieldByName("VENCIMENTO").isNull() && p.fieldByName("VALOR").asFloat() == 0.0 &&
                   !grade(0).modelo().linhaNovaAlterada();
        };
        // Enter in "Valor" on an empty last line hands over to "Gravar".
        g.tecla = [this, &g, antes = g.tecla](int k, Qt::KeyboardModifiers mods) {
            // With three rows, this applies on row 2 alone. On a filled line, or with a modifier
            // held, the key goes to the earlier handler.
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier &&
                g.grade()->currentIndex().column() == Valor &&
                g.grade()->currentIndex().row() == g.modelo().rowCount() - 1 && g.linhaIntocada()) {
                // Drops the empty line before the focus moves, so that leaving the grid has
                // nothing to post.
                parcelas().cancel();
                campo(QStringLiteral("btngravar"))->setFocus();
                return true;
            }
            // The earlier handler may be empty, and calling an empty std::function throws.
            return antes && antes(k, mods);
        };
    }

    QDate emissao() { return cabecalho().fieldByName("EMISSAO").asDate(); }

    // Stores the date, or clears the field when the text is unreadable or earlier than the issue
    // date. With an issue date on the 10th, the 9th is refused and the 10th accepted.
    void vencimentoDigitado(db::Field& f, const QString& texto) {
        const QString t = texto.trimmed();
        const std::optional<QDate> data = ui::leData(t);
        if (!data) {
            // Tells a mistyped date from a blank one: a mask holding nothing but separators has no
            // digit, so the field is cleared without a message.
            if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) {
                mostra_mensagem(QStringLiteral("Data do Vencimento do Título não Informado ou Inválido. Verifique...") +
                                texto);
            }
            f.clear();
            return;
        }
        if (*data < emissao()) {
            mostra_mensagem(kVencimentoAnterior);
            f.clear();
            return;
        }
        f.setValue(*data);
    }

    // Repeats the date check because the issue date may have changed since the due date was typed.
    // A line without a due date skips the checks and is deleted after the post.
    void confereParcela(db::ClientDataSet& l) {
        const db::Field& vencimento = l.fieldByName("VENCIMENTO");
        if (!vencimento.isNull()) {
            if (!vencimento.asDate().isValid()) {
                mostra_mensagem(QStringLiteral("Data do Vencimento Inválido. Verifique..."));
                throw Abort();
            }
            if (vencimento.asDate() < emissao()) {
                mostra_mensagem(kVencimentoAnterior);
                throw Abort();
            }
            // Written as a negation so that NaN is refused along with zero and negative values.
            if (!(l.fieldByName("VALOR").asFloat() > 0)) {
                mostra_mensagem(QStringLiteral("Valor do Título não Informado. Verifique..."));
                throw Abort();
            }
        }
        // Comes after the checks, so a refused line does not lock the stored forecast.
        travaGravado();
    }

    void travaGravado() {
        if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado && registro().numero() > 0 &&
            !registro().bloqueado()) {
            bloqueiaRegistro();
        }
    }

    // Talks to the lookup screen through shared variables: the typed text goes in by texto_retorno
    // and the chosen number comes back in codigo_retorno. Zeroing it first keeps an old choice
    // from being read as a new one when the user picks nothing.
    void consultaNumero() {
        auto* numero = static_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")));
        texto_retorno = numero->text();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_previsao_pedido_compra"), this);
        if (codigo_retorno == 0) {
            return;
        }
        numero->setText(QString::number(codigo_retorno));
        // QLineEdit::setText() resets the modified flag, so it is raised again for edtnumeroExit()
        // to find the number as if it had been typed.
        numero->setModified(true);
        edtnumeroExit();
        // If the chosen number did not end up loaded as a stored record, the window is cleared
        // instead of keeping that number on display.
        if (registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado) {
            btnlimparClick();
        }
    }

    void btnexcluirClick() {
        exclui_gravado(QStringLiteral("Desejas Realmente Excluir a Previsão do Pedido de"), "NOME_FORNECEDOR",
                       QStringLiteral("Previsão do Pedido de Compra"));
    }

    FornecedorPrevisao* fornecedor_ = nullptr;
};

}  // namespace previsao

// The key must equal the tela name in declaracao_previsao(). Each opening builds a new window,
// owned by whoever called the factory.
void registra_tela_previsao_pedido_compra() {
    registerScreen(QStringLiteral("frmmov_previsao_pedido_compra"), QStringLiteral("Previsão dos Pedidos de Compra"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<previsao::Tfrmmov_previsao_pedido_compra>(pai);
                   });
}

}  // namespace zx
