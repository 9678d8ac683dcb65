/*
 * Runs the physical and financial inventory window: it generates the items of a period from
 * product balances, totals them in the header and lets the stored record be printed, exported,
 * changed or deleted. Data flows from the header dates and filter boxes into ParametrosInventario,
 * then through the generator's callback into the item dataset, and last into the header's TOTAL.
 * Bulk item changes go through emLote, which swaps out the dataset's handlers and opens the grid
 * for inserts, so the total must be set after it. Child screens receive and return numbers through
 * globals such as numero_documento and codigo_retorno.
 */
#include "stock/umov_inventario.h"

#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/campo_funcionario.h"
#include "forms/estado_consulta.h"
#include "forms/janela_movimento.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "stock/inventario_geracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx {
namespace {

// One key serves three uses that must agree: the record declaration, the screen registration, and
// the reload of this window's rights after a child screen closes.
const QString kTelaInventario = QStringLiteral("frmmov_inventario");
const QString kNaoEncontrado = QStringLiteral("Nº do Inventário não Informado ou Inexistente. Verifique...");

// Kept as a free function because its result is the argument of the base class constructor, which
// runs before any member of the window exists.
forms::DeclaracaoJanelaMovimento declaracao_inventario() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaInventario;
    d.registro.tabela = "MOV_INVENTARIO";
    d.registro.detalhes = {"MOV_IT_INVENTARIO"};
    // The parameters are the inventory's key, and the order by SEQ brings the items back in the
    // order in which they were numbered at generation.
    d.registro.sql_detalhes = {
        "SELECT EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, CUSTO_MEDIO, TOTAL "
        "FROM MOV_IT_INVENTARIO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQ"};
    d.registro.numero_gerador = true;
    d.titulo = QStringLiteral("Inventário Físico e Financeiro");
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    // The first text of each control is the object name by which controle, texto and foca find it
    // later; the upper-case name is the dataset field. The type texts matter too: "PAF-ECF" is
    // compared literally in valida, antesPostarCabecalho and btngerarClick, so a changed caption
    // must be changed there as well.
    d.cabecalho = {
        ui::combo("cbtipo", QStringLiteral("Tipo"), "TIPO", 110,
                  {QStringLiteral("PAF-ECF"), QStringLiteral("Anual"), QStringLiteral("Trimestral"),
                   QStringLiteral("Mensal"), QStringLiteral("Outro")}),
        ui::edit("edtdata_inicial", QStringLiteral("Data Inicial"), "DATA_INICIAL", 90).comFormato(data),
        ui::edit("edtdata_final", QStringLiteral("Data Final"), "DATA_FINAL", 90).comFormato(data),
        ui::edit("edtfuncionario", QStringLiteral("Funcionário"), "FUNCIONARIO", 80).obrigatorio(),
        ui::edit("edtnumero_livro", QStringLiteral("Nº Livro"), "NUMERO_LIVRO", 70),
        ui::edit("edttotal", QStringLiteral("Total"), "TOTAL", 110)
            .comFormato({QStringLiteral(",0.00"), QStringLiteral("0.00"), {}}),
    };
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbitens");
    g.colunas = {{"PRODUTO", QStringLiteral("Produto"), {}, true},
                 {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
                 {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true},
                 {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000"), true},
                 {"CUSTO_MEDIO", QStringLiteral("Valor"), QStringLiteral(",0.000"), true},
                 {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00"), true}};
    g.totais = {{"TOTAL", "TOTAL", 3}};
    d.grades = {g};
    d.item = QStringLiteral("Nº do Inventário");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Inventário dos Produtos não foi Salvo.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Inventário dos Produtos foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

// An insert counts as editing too, so a caller that sees true can set fields directly without
// calling edit first.
bool editando(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit || ds.state() == db::ClientDataSet::State::Insert;
}

// The window works on the header and item datasets that the base class holds, and plugs its own
// rules into them through handlers and overrides. The controls added here are found again by
// object name, not kept as members, apart from the delete button.
class Tfrmmov_inventario : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_inventario(QWidget* pai) : forms::JanelaMovimento(declaracao_inventario(), pai) {
        // Items come only from "Gerar".
        grade(0).podeIncluir = [this] { return gerando_; };
        // The order counts: the employee line goes to layout position 2 and the filter box to
        // position 3 after it. The afterScroll handler set below also uses funcionario_, which
        // this call creates.
        montaFuncionario();
        montaFiltros();
        montaBotoes();
        // The total is not typed by the user; somaItens and defineTotal write it from the items.
        controle(QStringLiteral("edttotal"))->setEnabled(false);
        cabecalho().beforePost = [this](db::ClientDataSet& c) { antesPostarCabecalho(c); };
        cabecalho().afterScroll = [this](db::ClientDataSet&) { funcionario_->mostraNome(); };
        registro().detalhe(0).onNewRecord = [this](db::ClientDataSet& l) { novoItem(l); };
        defineTecla(Qt::Key_F4, [this] { teclaConsulta(); });
        defineTecla(Qt::Key_F3, [this] { teclaCadastro(); });
        defineTecla(Qt::Key_F2, [this] { abreFilha(QStringLiteral("frmcons_produto_individual")); });
        // Shares the F2 key with the product lookup above; the Ctrl modifier tells the two apart.
        defineTecla(Qt::Key_F2, [this] { abreAlteracao(); }, Qt::ControlModifier);
    }

    // "Gerar": the items of the period from the products' balances, into the window only.
    void btngerarClick() {
        if (!emEdicao()) {
            return;  // a stored inventory not opened for change
        }
        btngravarClick();  // the save's checks and the header posted; the focus is not on "Gravar"
        // Both codes are read even when their boxes are off. A blank field gives 0, which is then
        // looked up like any other code, so a ticked box with no code ends in the message unless a
        // record numbered 0 exists.
        const int grupo = codigoFiltro("edtgrupo_produto");
        const int subgrupo = codigoFiltro("edtsubgrupo_produto");
        if (caixa("cbgrupo_produto")->isChecked() && descricaoGrupo(grupo).isNull()) {
            mostra_mensagem(QStringLiteral("Grupo do Produto não Informado. Preencha o Campo para Continuar..."));
            focaFiltro("edtgrupo_produto");
        }
        if (caixa("cbsubgrupo_produto")->isChecked() && descricaoSubgrupo(subgrupo).isNull()) {
            mostra_mensagem(QStringLiteral("SubGrupo do Produto não Informado. Preencha o Campo para Continuar..."));
            focaFiltro("edtsubgrupo_produto");
        }
        // The two legal filters are alternatives. Ticking one box unticks the other, so the order
        // of the tests below does not hide a choice made by the user.
        estoque::FiltroLegal legal = estoque::FiltroLegal::Nenhum;
        if (caixa("cbdecreto_1173")->isChecked()) {
            legal = estoque::FiltroLegal::Decreto1173;
            mostra_mensagem(QStringLiteral(
                "Este filtro do inventário irá filtrar os produtos do Decreto 1173 aonde a linha de produtos "
                "eletrônicos, eletroeletrônicos e eletrodomésticos, vão sair do regime de Substituição Tributária no "
                "estado de Santa Catarina."));
        } else if (caixa("cbcircular_005_2019")->isChecked()) {
            legal = estoque::FiltroLegal::Circular005_2019;
            mostra_mensagem(QStringLiteral(
                "Este filtro do inventário irá filtrar os produtos do Correio Eletrônico Circular SEF/DIAT/N.º "
                "005/2019, que vão sair do regime de Substituição Tributária no estado de Santa Catarina."));
        }
        db::ClientDataSet& cab = cabecalho();
        db::ClientDataSet& itens = registro().detalhe(0);
        // Drops an item row still open for editing, so that it is neither counted below nor left
        // pending when the rows are deleted or appended.
        itens.cancel();
        const QDate inicial = cab.fieldByName("DATA_INICIAL").asDate();
        const QDate final_ = cab.fieldByName("DATA_FINAL").asDate();
        // Both confirmation questions use this text, for example "Período de 01/01/2024 à
        // 31/12/2024". The dates are valid here because valida refuses a header without them.
        const QString periodo = QStringLiteral("Período de ") + inicial.toString(QStringLiteral("dd/MM/yyyy")) +
                                QStringLiteral(" à ") + final_.toString(QStringLiteral("dd/MM/yyyy"));
        if (itens.recordCount() > 0) {
            if (!mostra_confirmacao(QStringLiteral("Já Existem Produtos Lançados no Inventário do\n") + periodo +
                                    QStringLiteral("\n\nDesejas Gerar o Inventário Físico e Financeiro Novamente ?"))) {
                return;
            }
            inicia_barra_progresso(0, QStringLiteral("Excluindo os Registros Atuais. Aguarde..."), true);
            // Deletes from the front until nothing is left. Inside emLote the afterDelete handler
            // is off, so the total is not worked out again for each row; it is set to zero once,
            // after the loop.
            emLote([&] {
                itens.first();
                while (!itens.isEmpty()) {
                    itens.deleteRecord();
                }
            });
            defineTotal(0);  // DATA_GERACAO stays: the items were first generated then
            finaliza_barra_progresso();
        } else {
            if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Gerar o Inventário do\n") + periodo +
                                    QStringLiteral(" ?"))) {
                return;
            }
            // First generation: the date is written to the header before any item exists. On a
            // later generation this branch is skipped, since rows were found.
            cab.edit();
            cab.fieldByName("DATA_GERACAO").setValue(QDate::currentDate());
            cab.post();
        }

        estoque::ParametrosInventario p;
        p.filtro.empresa = empresa_atual;
        // The boxes decide, not the fields: unticking a box hides its code but does not clear it,
        // so a leftover 12 must be passed on as 0.
        p.filtro.grupo = caixa("cbgrupo_produto")->isChecked() ? grupo : 0;
        p.filtro.subgrupo = caixa("cbsubgrupo_produto")->isChecked() ? subgrupo : 0;
        p.filtro.legal = legal;
        p.filtro.inativos = caixa("cbinativos")->isChecked();
        // The three stock signs travel beside the filter, not in it. The filter text and the
        // product count below are built from p.filtro alone, so fewer items may be appended than
        // the count says.
        p.sinais = {caixa("cbestoque_positivo")->isChecked(), caixa("cbestoque_zerado")->isChecked(),
                    caixa("cbestoque_negativo")->isChecked()};
        // Taken from the header's type, not from a filter box, so the type has to be chosen before
        // generating.
        p.paf_ecf = cab.fieldByName("TIPO").asString() == QLatin1String("PAF-ECF");
        p.data_inicial = inicial;
        p.data_final = final_;
        // Leaves the product filter of this run in a global as text; consultaInventario clears
        // that global before it opens its lookup.
        filtro_relatorio = QString::fromStdString(estoque::filtro_produtos_inventario(p.filtro));

        const int total = estoque::conta_produtos_inventario(dm->Firebird, p.filtro);
        const QString texto = QStringLiteral("Filtrando os Produtos. Aguarde...");
        inicia_barra_progresso(total, texto);
        // The total is hidden while rows come in, because its value is not brought up to date
        // until somaItens runs after the batch.
        rotuloTotal(false);
        // Numbering is done here because emLote has taken off onNewRecord, which otherwise gives a
        // new row its sequence. Rows already there were deleted above, so counting starts at 1
        // each time.
        int seq = 1;
        int lidos = 0;
        try {
            emLote([&] {
                estoque::gera_itens_inventario(
                    dm->Firebird, p,
                    [&](const estoque::ItemInventario& it) {
                        itens.append();
                        // The key is copied from the header row, so each item belongs to the
                        // inventory shown even if its number was assigned during the save above.
                        itens.fieldByName("EMPRESA").setValue(cab.fieldByName("EMPRESA").value());
                        itens.fieldByName("NUMERO").setValue(cab.fieldByName("NUMERO").value());
                        itens.fieldByName("SEQ").setValue(seq++);
                        itens.fieldByName("PRODUTO").setValue(it.produto);
                        itens.fieldByName("DESCRICAO_PRODUTO").setValue(it.descricao);
                        itens.fieldByName("UNIDADE_PRODUTO").setValue(it.unidade);
                        itens.fieldByName("QUANTIDADE").setValue(it.quantidade);
                        itens.fieldByName("CUSTO_MEDIO").setValue(it.custo);
                        itens.fieldByName("TOTAL").setValue(it.total);
                        itens.post();
                    },
                    [&] {
                        // The bar moves about a hundred times over the whole run.
                        if (++lidos > total / 100) {
                            // With a total of 1000 the limit is 10, so the 11th call advances the
                            // bar by 11 and the count starts again. With a total below 100 the
                            // integer division gives 0, and each call advances the bar by 1.
                            avanca_barra_progresso(lidos, texto);
                            lidos = 0;
                        }
                        // Generation runs in the interface thread, so pending events are handled
                        // here to let the window and the bar repaint during a long run.
                        QCoreApplication::processEvents();
                    });
            });
        } catch (...) {
            // emLote has already put the handlers back when the exception gets here. What is left
            // to undo is the hidden total and the open progress bar, and then the error goes on to
            // the caller.
            rotuloTotal(true);
            finaliza_barra_progresso();
            throw;
        }
        // Must follow the batch, when all rows are posted. It posts the header as well, so
        // antesPostarCabecalho runs once more with the items present.
        somaItens();
        itens.first();
        rotuloTotal(true);
        finaliza_barra_progresso();
    }

    // "Imprimir" and "Gerar Arq.TXT": the stored inventory shown goes to the screen by number.
    void abreOpcao(const QString& tela) {
        // The number is read before the record is opened again, and the same value is handed to
        // the child screen through numero_documento just before that screen opens.
        const int n = registro().numero();
        if (n < 1 || registro().estado() != forms::RegistroMovimento::Estado::Gravado) {
            // Never saved: the generated items stay for "Gravar".
            mostra_mensagem(kNaoEncontrado);
            return;
        }
        if (!registro().abre({db::Value(empresa_atual), db::Value(n)})) {
            mostra_mensagem(kNaoEncontrado);
            btnlimparClick();
            return;
        }
        mostraGravado();
        numero_documento = n;
        abreFilha(tela);
    }

    void btnexcluirClick() {
        // Reads the stored record again before asking, so the dates in the question come from what
        // is stored now and an inventory that is gone ends in a message and a cleared window.
        if (!releGravado()) {
            mostra_aviso_exclusao_invalida(QStringLiteral("Inventário Físico e Financeiro"));
            btnlimparClick();
            return;
        }
        mostraGravado();
        db::ClientDataSet& c = cabecalho();
        if (confirma_exclusao(QStringLiteral("Desejas Realmente Excluir o Inventário de"),
                              c.fieldByName("DATA_INICIAL").asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral(" à ") +
                                  c.fieldByName("DATA_FINAL").asDate().toString(QStringLiteral("dd/MM/yyyy")))) {
            // The lock is requested after the user has confirmed, so it is not held while the
            // question waits for an answer.
            bloqueiaRegistro();
            registro().libera();
            cabecalho().deleteRecord();
            registro().grava();
        }
        // Reached whether the deletion was confirmed or declined; in both cases the window ends up
        // cleared.
        btnlimparClick();
    }

protected:
    QWidget* primeiroCampo() const override { return controle(QStringLiteral("edtdata_inicial")); }

    // A new inventory starts as "Anual", and the delete button follows the user's right to delete
    // on this screen.
    void novoRegistro() override {
        cabecalho().fieldByName("TIPO").setValue(QStringLiteral("Anual"));
        btnexcluir_->setEnabled(permite_excluir_tela);
    }

    // Unticking a group or subgroup box fires its toggled handler, which hides the code fields.
    // Hiding keeps their text, so codes and descriptions are cleared separately below.
    void antesLimpar() override {
        for (const char* nome : {"cbgrupo_produto", "cbsubgrupo_produto", "cbdecreto_1173", "cbcircular_005_2019",
                                 "cbinativos", "cbestoque_zerado", "cbestoque_negativo"}) {
            caixa(nome)->setChecked(false);
        }
        caixa("cbestoque_positivo")->setChecked(true);
        for (const char* nome : {"edtgrupo_produto", "edtdescricao_grupo_produto", "edtsubgrupo_produto",
                                 "edtdescricao_subgrupo_produto"}) {
            texto(nome)->clear();
        }
    }

    // The save's wait window, from before the apply until it is over, stored or refused.
    void antesGravar() override {
        inicia_barra_progresso(0, QStringLiteral("Gerando o Inventário. Aguarde..."));
    }
    void aposGravar() override { finaliza_barra_progresso(); }
    void gravacaoRecusada() override { finaliza_barra_progresso(); }

    // Checks run in a fixed order and stop at the first failure: foca throws, so each later check
    // can rely on the earlier ones having passed.
    void valida() override {
        db::ClientDataSet& c = cabecalho();
        if (!c.fieldByName("DATA_INICIAL").asDate().isValid()) {
            mostra_mensagem(QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."));
            foca("edtdata_inicial");
        }
        if (!c.fieldByName("DATA_FINAL").asDate().isValid()) {
            mostra_mensagem(QStringLiteral("Data Final não Informado ou Inválido. Verifique..."));
            foca("edtdata_final");
        }
        if (verifica_campo_nao_informado(c.fieldByName("FUNCIONARIO").asString().trimmed(), QStringLiteral("Funcionário"))) {
            foca("edtfuncionario");
        }
        // The book number is checked as text for PAF-ECF and as a numeric value for the other
        // types.
        if (c.fieldByName("TIPO").asString() == QLatin1String("PAF-ECF")) {
            if (verifica_campo_nao_informado(c.fieldByName("NUMERO_LIVRO").asString().trimmed(), QStringLiteral("Nº Livro"))) {
                foca("edtnumero_livro");
            }
        } else if (verifica_valor_nao_informado(QStringLiteral("Nº Livro"), c.fieldByName("NUMERO_LIVRO").asFloat())) {
            foca("edtnumero_livro");
        }
    }

    // Adds two behaviours to the group and subgroup code fields: a lookup when a typed code is
    // left, and a filter on the keys. Except for a refused key, each event still goes on to the
    // base class.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::FocusOut && isVisible()) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            auto* e = qobject_cast<QLineEdit*>(alvo);
            // isModified is true after typing, not after setText, so leaving an untouched field
            // causes no query. Losing focus to another application window or a popup menu does not
            // count as leaving the field.
            if (e && e->isModified() && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                if (alvo == controle(QStringLiteral("edtgrupo_produto"))) {
                    // Reset before the lookup, so another loss of focus during it, such as one
                    // caused by a message, does not start it again.
                    e->setModified(false);
                    executa([this] { mostraGrupo(codigoFiltro("edtgrupo_produto")); });
                } else if (alvo == controle(QStringLiteral("edtsubgrupo_produto"))) {
                    e->setModified(false);
                    executa([this] { mostraSubgrupo(codigoFiltro("edtsubgrupo_produto")); });
                }
            }
        }
        if (evento->type() == QEvent::KeyPress &&
            (alvo == controle(QStringLiteral("edtgrupo_produto")) || alvo == controle(QStringLiteral("edtsubgrupo_produto")))) {
            // Codes only: digits and the keys that move or edit.
            const auto* k = static_cast<QKeyEvent*>(evento);
            const QString t = k->text();
            // Arrow keys have no text and pass on that test. Tab, Enter, Esc and Backspace carry a
            // control character as text, so they are named one by one. For example, "7" passes,
            // while "a" beeps and is swallowed.
            const bool controleTecla = t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab ||
                                       k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                                       k->key() == Qt::Key_Escape;
            if (!controleTecla && !(t.size() == 1 && t[0].isDigit())) {
                QApplication::beep();
                return true;
            }
        }
        return forms::JanelaMovimento::eventFilter(alvo, evento);
    }

private:
    // This and texto return null for an unknown name, and callers use the result directly, so a
    // name passed here must match the object name given when the control was built.
    QCheckBox* caixa(const char* nome) const { return findChild<QCheckBox*>(QLatin1String(nome)); }
    QLineEdit* texto(const char* nome) const { return findChild<QLineEdit*>(QLatin1String(nome)); }

    // Never returns. Callers put no return after it and depend on the thrown Abort to keep the
    // following statements from running; focaFiltro works the same way for the filter fields.
    [[noreturn]] void foca(const char* nome) {
        focaCampo(QLatin1String(nome));
        throw Abort();
    }
    [[noreturn]] void focaFiltro(const char* nome) {
        texto(nome)->setFocus();
        throw Abort();
    }

    // A child screen; afterwards this window's caption and rights again.
    void abreFilha(const QString& tela) {
        abreTela(tela, this);
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaInventario);
    }

    // Bulk changes of the items: the grid reads them once at the end, the total is set by the caller.
    void emLote(const std::function<void()>& acao) {
        db::ClientDataSet& itens = registro().detalhe(0);
        auto depoisPost = std::move(itens.afterPost);
        auto depoisExclusao = std::move(itens.afterDelete);
        auto novo = std::move(itens.onNewRecord);
        // Moving a handler out does not guarantee that the source is left empty, so each one is
        // cleared explicitly.
        itens.afterPost = nullptr;
        itens.afterDelete = nullptr;
        itens.onNewRecord = nullptr;
        // Shared by the normal and the error path. The handlers go back before the grid is
        // notified, so anything the notification triggers finds the dataset complete again.
        const auto devolve = [&] {
            itens.onNewRecord = std::move(novo);
            itens.afterPost = std::move(depoisPost);
            itens.afterDelete = std::move(depoisExclusao);
            ui::FonteDados::avisaMudanca(itens);
        };
        gerando_ = true;
        try {
            const auto fonte = ui::FonteDados::de(itens);
            // Lives until the end of the try block, also when the action throws. It is therefore
            // gone before devolve sends its notification, which would otherwise fall into the
            // silenced period.
            ui::FonteDados::Silencio quieto(*fonte);
            acao();
        } catch (...) {
            // Without this reset a failed generation would leave the grid open to rows added by
            // hand.
            gerando_ = false;
            devolve();
            throw;
        }
        gerando_ = false;
        devolve();
    }

    void defineTotal(double total) {
        db::ClientDataSet& c = cabecalho();
        // The header may already be open, or just posted by the save, so edit is called when
        // needed. The post below runs antesPostarCabecalho.
        if (!editando(c)) {
            c.edit();
        }
        c.fieldByName("TOTAL").setValue(total);
        c.post();
    }

    void somaItens() {
        // The aggregate is null when there is nothing to sum, and that is stored as 0; any other
        // sum is rounded with 3 places.
        const db::Value soma = registro().detalhe(0).aggregateByName("SOMA_TOTAL").value();
        defineTotal(soma.isNull() ? 0.0 : arredonda_valor(soma.asDouble(), 3));
    }

    // The caption is a separate label and must be hidden with the field; it is tested because
    // rotulo may find none.
    void rotuloTotal(bool visivel) {
        controle(QStringLiteral("edttotal"))->setVisible(visivel);
        if (QLabel* r = rotulo(QStringLiteral("edttotal"))) {
            r->setVisible(visivel);
        }
    }

    // Runs at each post of the header, including those made by defineTotal, so it must give the
    // same result when repeated.
    void antesPostarCabecalho(db::ClientDataSet& c) {
        if (c.fieldByName("TIPO").asString() == QLatin1String("PAF-ECF")) {
            const QString s = c.fieldByName("STATUS_ENVIO").asString();
            // A blank or any other status becomes "Pendente", while "Processado" and "Autorizado"
            // are kept, so saving again does not reset an inventory that has reached one of those
            // states.
            if (s != QLatin1String("Processado") && s != QLatin1String("Autorizado")) {
                c.fieldByName("STATUS_ENVIO").setValue(QStringLiteral("Pendente"));
            }
        }
        // Fills the date for an inventory that has items but no generation date, and leaves an
        // existing date alone. The dataset is tested for being active before its rows are counted.
        if (c.fieldByName("DATA_GERACAO").isNull() && registro().detalhe(0).active() &&
            registro().detalhe(0).recordCount() > 0) {
            c.fieldByName("DATA_GERACAO").setValue(QDate::currentDate());
        }
    }

    // Fills the key and sequence of a row inserted outside emLote, and aborts the insert when the
    // inventory is not open for editing.
    void novoItem(db::ClientDataSet& l) {
        if (!emEdicao()) {
            throw Abort();
        }
        l.fieldByName("EMPRESA").setValue(empresa_atual);
        l.fieldByName("NUMERO").setValue(cabecalho().fieldByName("NUMERO").value());
        l.fieldByName("SEQ").setValue(grade(0).proximaSequencia());
    }

    // --- employee
    void montaFuncionario() {
        auto* linha = new QHBoxLayout;
        auto* sb = botaoConsulta(QStringLiteral("sbfuncionario"));
        auto* nome = new QLineEdit(this);
        nome->setObjectName(QStringLiteral("edtnome_funcionario"));
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(sb);
        linha->addWidget(new QLabel(QStringLiteral("Nome do Funcionário"), this));
        linha->addWidget(nome, 1);
        layoutJanela()->insertLayout(2, linha);
        // The employee field gets the edit box from the declared header plus the button and name
        // box built here. The condition is a function, so it is evaluated when asked and follows
        // the current editing state and rights.
        funcionario_ = std::make_unique<forms::CampoFuncionario>(
            this, texto("edtfuncionario"), sb, nome, cabecalho(), "FUNCIONARIO",
            [this] { return emEdicao() && permite_gravar_tela; }, true);
    }

    // --- filters
    QLineEdit* codigoCom(QHBoxLayout* h, const char* nome, const char* sb, const char* descricao) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setFixedWidth(60);
        // Connects the field to eventFilter, which supplies both the digit check and the lookup on
        // leaving.
        e->installEventFilter(this);
        auto* b = botaoConsulta(QLatin1String(sb));
        auto* d = new QLineEdit(this);
        d->setObjectName(QLatin1String(descricao));
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::NoFocus);
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(d, 1);
        return e;
    }

    void montaFiltros() {
        auto* grupo = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        grupo->setObjectName(QStringLiteral("gbfiltro"));
        auto* v = new QVBoxLayout(grupo);
        auto* linha1 = new QHBoxLayout;
        auto* linha2 = new QHBoxLayout;
        const auto nova = [&](QHBoxLayout* h, const char* nome, const QString& texto) {
            auto* c = new QCheckBox(texto, grupo);
            c->setObjectName(QLatin1String(nome));
            h->addWidget(c);
            return c;
        };
        auto* cbgrupo = nova(linha1, "cbgrupo_produto", QStringLiteral("Grupo do Produto"));
        auto* cbsubgrupo = nova(linha1, "cbsubgrupo_produto", QStringLiteral("SubGrupo do Produto"));
        auto* cbdecreto = nova(linha1, "cbdecreto_1173", QStringLiteral("Produtos do Decreto 1173"));
        auto* cbcircular = nova(linha1, "cbcircular_005_2019", QStringLiteral("Circular SEF/DIAT/N.º 005/2019"));
        nova(linha2, "cbinativos", QStringLiteral("Listar Produtos Inativos"));
        // Checked as "Limpar" leaves it, also for an inventory handed over when the window opens.
        nova(linha2, "cbestoque_positivo", QStringLiteral("Listar Produtos com Estoque Positivo"))->setChecked(true);
        nova(linha2, "cbestoque_zerado", QStringLiteral("Listar Produtos com Estoque Zerado"));
        nova(linha2, "cbestoque_negativo", QStringLiteral("Listar Produtos com Estoque Negativo"));
        auto* linha3 = new QHBoxLayout;
        codigoCom(linha3, "edtgrupo_produto", "sbgrupo_produto", "edtdescricao_grupo_produto");
        codigoCom(linha3, "edtsubgrupo_produto", "sbsubgrupo_produto", "edtdescricao_subgrupo_produto");
        auto* gerar = botao("btngerar", QStringLiteral("Gerar"));
        linha3->addWidget(gerar);
        v->addLayout(linha1);
        v->addLayout(linha2);
        v->addLayout(linha3);
        layoutJanela()->insertWidget(3, grupo);
        connect(gerar, &QPushButton::clicked, this, [this] { executa([this] { btngerarClick(); }); });
        // The buttons are found by name, so these connections have to come after the codigoCom
        // calls that create them.
        connect(findChild<QToolButton*>(QStringLiteral("sbgrupo_produto")), &QToolButton::clicked, this,
                [this] { executa([this] { consultaGrupo(); }); });
        connect(findChild<QToolButton*>(QStringLiteral("sbsubgrupo_produto")), &QToolButton::clicked, this,
                [this] { executa([this] { consultaSubgrupo(); }); });

        // The group and subgroup boxes exclude each other and the legal filters.
        connect(cbgrupo, &QCheckBox::toggled, this, [=, this](bool marcada) {
            if (marcada) {
                for (QCheckBox* c : {cbsubgrupo, cbdecreto, cbcircular}) {
                    c->setChecked(false);
                }
            }
            // Called after the other boxes are unticked, so the focus it sets on the group code is
            // not disturbed by the subgroup fields being hidden.
            mostraCodigo("grupo_produto", marcada);
        });
        connect(cbsubgrupo, &QCheckBox::toggled, this, [=, this](bool marcada) {
            if (marcada) {
                for (QCheckBox* c : {cbgrupo, cbdecreto, cbcircular}) {
                    c->setChecked(false);
                }
            }
            mostraCodigo("subgrupo_produto", marcada);
        });
        // Handles both legal filters with one body: the first pass connects the decree box with
        // the circular as its opposite, the second pass the reverse.
        for (auto [legal, outro] : {std::pair{cbdecreto, cbcircular}, std::pair{cbcircular, cbdecreto}}) {
            connect(legal, &QCheckBox::toggled, this, [=](bool marcada) {
                if (marcada) {
                    for (QCheckBox* c : {cbgrupo, cbsubgrupo, outro}) {
                        c->setChecked(false);
                    }
                }
            });
        }
        // The boxes start unticked and toggled has not fired yet, so the code fields must be
        // hidden here explicitly.
        mostraCodigo("grupo_produto", false);
        mostraCodigo("subgrupo_produto", false);
    }

    void mostraCodigo(const QString& sufixo, bool visivel) {
        for (const QString& nome : {QStringLiteral("edt") + sufixo, QStringLiteral("sb") + sufixo,
                                    QStringLiteral("edtdescricao_") + sufixo}) {
            controle(nome)->setVisible(visivel);
        }
        if (visivel) {
            controle(QStringLiteral("edt") + sufixo)->setFocus();
        }
    }

    // The leading zero makes a blank field valid: "" becomes "0" and gives 0, while "12" becomes
    // "012" and gives 12. Text that is not a number, or too large for an int, also gives 0.
    int codigoFiltro(const char* nome) const { return (QStringLiteral("0") + texto(nome)->text().trimmed()).toInt(); }

    // A null string means that no group has this code in the current company; btngerarClick and
    // mostraFiltro both test for that with isNull.
    static QString descricaoGrupo(int codigo) {
        db::Statement st(dm->Firebird,
                         "SELECT DESCRICAO FROM CAD_GRUPO_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        return st.next() ? st.field(0).asString() + QString() : QString();
    }

    // Same contract as descricaoGrupo, but the text joins both levels as "group / subgroup". The
    // group is matched by company as well as by code.
    static QString descricaoSubgrupo(int codigo) {
        db::Statement st(dm->Firebird,
                         "SELECT G.DESCRICAO || ' / ' || S.DESCRICAO FROM CAD_SUBGRUPO_PRODUTO S "
                         "LEFT OUTER JOIN CAD_GRUPO_PRODUTO G ON (G.EMPRESA = S.EMPRESA AND G.CADASTRO = S.GRUPO_PRODUTO) "
                         "WHERE S.EMPRESA = :EMPRESA AND S.CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        return st.next() ? st.field(0).asString() + QString() : QString();
    }

    // A code found shows its description; one not found clears code and description.
    void mostraFiltro(const char* codigo, const char* descricao, int valor, const QString& texto_achado) {
        if (texto_achado.isNull()) {
            texto(codigo)->clear();
            texto(descricao)->clear();
            return;
        }
        // setText also clears the field's modified flag, so a code filled in here is not looked up
        // again when the field loses focus.
        texto(codigo)->setText(QString::number(valor));
        texto(descricao)->setText(texto_achado);
    }
    void mostraGrupo(int c) { mostraFiltro("edtgrupo_produto", "edtdescricao_grupo_produto", c, descricaoGrupo(c)); }
    void mostraSubgrupo(int c) {
        mostraFiltro("edtsubgrupo_produto", "edtdescricao_subgrupo_produto", c, descricaoSubgrupo(c));
    }

    // The current description goes to the lookup through texto_retorno. Setting codigo_retorno to
    // 0 first lets a lookup closed without a choice be recognised, and the fields then stay as
    // they were.
    void consultaGrupo() {
        texto_retorno = texto("edtdescricao_grupo_produto")->text();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_grupo_produto"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno != 0) {
            mostraGrupo(codigo_retorno);
        }
    }

    void consultaSubgrupo() {
        texto_retorno = texto("edtdescricao_subgrupo_produto")->text();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_subgrupo_produto"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno != 0) {
            mostraSubgrupo(codigo_retorno);
        }
    }

    // The inventory lookup from "Número": the chosen inventory, or a new one when it is gone.
    void consultaInventario() {
        filtro_relatorio.clear();
        texto_retorno = texto("edtnumero")->text();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_inventario"), this);
        titulo_tela_atual = windowTitle();
        // No inventory was chosen, so the one in the window stays untouched.
        if (codigo_retorno == 0) {
            return;
        }
        if (registro().abre({db::Value(empresa_atual), db::Value(codigo_retorno)})) {
            mostraGravado();
            numero_documento = codigo_retorno;
        } else {
            btnlimparClick();
        }
    }

    // The lookup depends on the field that has the focus; in any other field F4 does nothing.
    void teclaConsulta() {
        QWidget* f = focusWidget();
        if (f == controle(QStringLiteral("edtnumero"))) {
            consultaInventario();
        } else if (f == controle(QStringLiteral("edtfuncionario"))) {
            funcionario_->consulta();
        } else if (f == controle(QStringLiteral("edtgrupo_produto"))) {
            consultaGrupo();
        } else if (f == controle(QStringLiteral("edtsubgrupo_produto"))) {
            consultaSubgrupo();
        }
    }

    // Opens the register behind the focused field. The inventory number has none, so F3 does
    // nothing there, unlike F4.
    void teclaCadastro() {
        QWidget* f = focusWidget();
        if (f == controle(QStringLiteral("edtfuncionario"))) {
            funcionario_->cadastro();
        } else if (f == controle(QStringLiteral("edtgrupo_produto"))) {
            abreFilha(QStringLiteral("frmcad_grupo_produto"));
        } else if (f == controle(QStringLiteral("edtsubgrupo_produto"))) {
            abreFilha(QStringLiteral("frmcad_subgrupo_produto"));
        }
    }

    // Ctrl+F2: the editing window over the inventory shown, which is read again afterwards.
    void abreAlteracao() {
        // The number is kept before pending changes are dropped, because it is needed again to
        // reload the record after the child window closes.
        const int n = registro().numero();
        numero_documento = n;
        // Open edits are dropped before the other window works on the same inventory, the items
        // first and then the header.
        forms::descarta_pendentes(registro().detalhe(0));
        forms::descarta_pendentes(cabecalho());
        abreFilha(QStringLiteral("frmmov_inventario_alteracao"));
        // With no number, or when the inventory can no longer be opened, the window is cleared
        // instead of showing old data.
        if (n > 0 && registro().abre({db::Value(empresa_atual), db::Value(n)})) {
            mostraGravado();
        } else {
            btnlimparClick();
        }
    }

    void montaBotoes() {
        QHBoxLayout* botoes = layoutBotoes();
        QWidget* limpar = controle(QStringLiteral("btnlimpar"));
        auto* txt = botao("btngerar_arquivo_txt", QStringLiteral("Gerar Arq.TXT"));
        auto* imprimir = botao("btnimprimir", QStringLiteral("Imprimir"));
        btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
        for (QPushButton* b : {txt, imprimir, btnexcluir_}) {
            // The position of "Limpar" is looked up on each pass because each insert moves it. If
            // it starts at 2, the buttons land at 2, 3 and 4 and it ends at 5, which keeps the
            // order of the list.
            botoes->insertWidget(botoes->indexOf(limpar), b);
        }
        connect(txt, &QPushButton::clicked, this,
                [this] { executa([this] { abreOpcao(QStringLiteral("frmmov_inventario_opcao_sped_fiscal")); }); });
        connect(imprimir, &QPushButton::clicked, this,
                [this] { executa([this] { abreOpcao(QStringLiteral("frmmov_inventario_opcao_impressao")); }); });
        connect(btnexcluir_, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });
    }

    // Set and reset by emLote, also on an exception, and read by the grid's insert check.
    bool gerando_ = false;
    std::unique_ptr<forms::CampoFuncionario> funcionario_;
    // Owned by the window through Qt; this pointer is kept so that novoRegistro can enable or
    // disable the button.
    QPushButton* btnexcluir_ = nullptr;
};

}  // namespace

// Links the screen key to a factory that builds a new window each time it is called and passes its
// ownership to the caller.
void registra_tela_inventario() {
    registerScreen(kTelaInventario, QStringLiteral("INVENTARIO FISICO E FINANCEIRO"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmmov_inventario>(pai); });
}

}  // namespace zx
