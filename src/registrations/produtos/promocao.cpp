// Promotion leaflets: a numbered list of main products with their promotional values and a list
// of secondary products, printed and mailed through the report library's leaflet. A promotion
// changes no price; its values live in its own tables only.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/navegacao_cadastro.h"
#include "common/pasta_temporaria_servidor.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "registrations/produtos/cadastro_produto.h"
#include "registrations/produtos/produtos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace zx::produtos {
namespace {

using Estado = db::ClientDataSet::State;

// Builds the window that edits a promotion with its two item lists, the lookup that finds one, and
// the catalogue entry that creates both. A typed product code runs through le_produto and
// entraProduto, which fill the row from the product table. Saving passes through antesGravar and
// aplicaAlteracoes and ends in imprime. Printing and e-mailing reload the stored record with
// mostraGravada, which drops unsaved edits, so the buttons first ask through descartaPendentes.
// Results pass between screens in shared globals such as codigo_retorno and numero_documento. The
// values here index the lists in the order the constructor adds them.
enum ListaPromocao : std::size_t { kPrincipais = 0, kSecundarios = 1 };

// Used by imprime and by the catalogue entry, so a missing number is answered with the same words
// on both paths.
const QString kInexistente = QStringLiteral("Nº da Promoção não Informado ou Inexistente. Verifique...");

// A list's rows with the product's values beside them; the stock shown is what is not committed.
std::string sql_itens(const char* tabela, bool principais) {
    // VALOR_PROMOCAO is selected for the main list alone; entraProduto and colunas_itens make the
    // same distinction, so the three must change together. The outer join keeps an item whose
    // product is gone, with an empty description. Nulls count as zero in the stock: 10 in stock
    // with 3 committed shows 7, and a missing product shows 0.
    return std::string("SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.PRODUTO") + (principais ? ", I.VALOR_PROMOCAO" : "") +
           ", CAST(P.DESCRICAO AS VARCHAR(80)) AS DESCRICAO, "
           "COALESCE(P.ESTOQUE, 0) - COALESCE(P.ESTOQUE_EMPENHADO, 0) AS ESTOQUE, P.PRECO_VENDA, P.PRECO_PROMOCAO "
           "FROM " + tabela + " I LEFT OUTER JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO "
           "WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :CODIGO ORDER BY I.EMPRESA, I.NUMERO, I.SEQ";
}

// Positions matter: PRODUTO is column 0, which the key handler in ligaLista tests, and
// VALOR_PROMOCAO is column 4, which colunasDecimais names. A column inserted before them would
// shift both.
std::vector<ui::ColunaGrade> colunas_itens(bool principais, bool preco_promocao) {
    std::vector<ui::ColunaGrade> c{
        {"PRODUTO", QStringLiteral("Produto")},
        {"DESCRICAO", QStringLiteral("Descrição do Produto"), {}, true},
        {"ESTOQUE", QStringLiteral("Estoque"), QStringLiteral(",0.00"), true},
        {preco_promocao ? "PRECO_PROMOCAO" : "PRECO_VENDA", QStringLiteral("Valor"), QStringLiteral(",0.00"), true}};
    // Appended last, so that columns 0 to 3 are the same in both lists.
    if (principais) {
        c.push_back({"VALOR_PROMOCAO", QStringLiteral("Promoção"), QStringLiteral(",0.00")});
    }
    return c;
}

// The grid starts on the sale price, which agrees with precoPromocao_ starting as false;
// mostraValor relies on that match to know when the columns need replacing.
forms::DeclaracaoItens lista(const char* tabela, const char* grade, bool principais) {
    forms::DeclaracaoItens i;
    i.tabela = tabela;
    i.ligacao = "NUMERO";
    i.sql = sql_itens(tabela, principais);
    i.nome_grade = QString::fromLatin1(grade);
    i.grade = colunas_itens(principais, false);
    return i;
}

// The defaults describe a product that was not found, so le_produto can return an untouched object
// for bad input and for an unknown code alike. Callers must test achou before using the other
// values.
struct Produto {
    bool achou = false;
    int codigo = 0;
    QString descricao;
    double estoque = 0, preco_venda = 0, preco_promocao = 0;
    bool inativo = false;
};

// The product typed in a list, by the number of "0" and the text (anything else reads 0).
Produto le_produto(const QString& texto) {
    Produto p;
    bool ok = false;
    // The leading zero turns an empty cell into "0", which is then refused as not positive, and
    // "12" into "012", which reads as 12. A sign ends up inside the text, so "-5" becomes "0-5"
    // and fails to convert.
    const qlonglong codigo = (QStringLiteral("0") + texto.trimmed()).toLongLong(&ok);
    // The upper bound protects the cast to int below: 3000000000 fits a qlonglong but not an int,
    // so it counts as not found instead of turning into another code.
    if (!ok || codigo <= 0 || codigo > std::numeric_limits<int>::max()) {
        return p;
    }
    db::Statement st(dm->Firebird, R"sql(SELECT P.CADASTRO, P.DESCRICAO, P.ESTOQUE, P.PRECO_VENDA, P.PRECO_PROMOCAO, P.INATIVO
FROM CAD_PRODUTO P LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON U.CADASTRO = P.UNIDADE
WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = static_cast<int>(codigo);
    st.execute();
    if (st.next()) {
        p.achou = true;
        p.codigo = st.field(0).asInteger();
        p.descricao = st.field(1).asString();
        // A null stock or price is read as zero, so entraProduto has plain numbers to write into
        // the row.
        p.estoque = st.field(2).isNull() ? 0 : st.field(2).asDouble();
        p.preco_venda = st.field(3).isNull() ? 0 : st.field(3).asDouble();
        p.preco_promocao = st.field(4).isNull() ? 0 : st.field(4).asDouble();
        // The flag is stored as text, and "2" is the value read here as inactive. The product
        // still comes back with achou set, which lets entraProduto name it in its message.
        p.inativo = st.field(5).asString() == QLatin1String("2");
    }
    return p;
}

class Tfrmmov_emissao_promocao : public forms::JanelaCadastroItens {
public:
    Tfrmmov_emissao_promocao(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), lista("MOV_IT_PROMOCAO_PRINCIPAIS", "dbpromocao_principais", true), pai) {
        // Added second so that it takes index kSecundarios; the main list went to the base
        // constructor. Swapping them would send each list's columns and focus rules to the other.
        adicionaItens(lista("MOV_IT_PROMOCAO_SECUNDARIOS", "dbpromocao_secundarios", false));
        for (std::size_t l : {kPrincipais, kSecundarios}) {
            ligaLista(l);
        }
        // The cast is unchecked, so the control declared under this name in membro_promocao has to
        // remain a check box. The clicked signal comes from the user and not from a value set by
        // code, which is why novoRegistro and aposAbrir call mostraValor themselves.
        usaPreco_ = static_cast<QCheckBox*>(controle(QStringLiteral("cbusa_preco_promocao")));
        connect(usaPreco_, &QCheckBox::clicked, this, [this] { executa([this] { mostraValor(); }); });

        auto* botoes = new QHBoxLayout;
        // Both tuples must have exactly the same type for the braced list to compile, so a further
        // button needs a handler with the same signature.
        for (auto [nome, texto, acao] : {std::tuple{"btnimprimir", "Imprimir", &Tfrmmov_emissao_promocao::btnimprimirClick},
                                         std::tuple{"btnenviar_email", "E-mail", &Tfrmmov_emissao_promocao::btnenviar_emailClick}}) {
            auto* b = new QPushButton(QString::fromUtf8(texto), this);
            b->setObjectName(QLatin1String(nome));
            // A push button in a dialog is auto-default unless told otherwise, and Enter could
            // then press it. Enter is used here to move through the grids, so it must not start a
            // print or an e-mail.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, acao] { executa([this, acao] { (this->*acao)(); }); });
            botoes->addWidget(b);
        }
        botoes->addStretch();
        if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
            // Placed before the last entry of the base window's layout, which therefore stays at
            // the bottom.
            l->insertLayout(l->count() - 1, botoes);
        }
        forms::GuardaAlteracoes g;
        g.pergunta_inclusao = QStringLiteral(
            "O Sistema Detectou que a Promoção não foi Salva.\r\rDesejas Realmente Sair da Tela e Desfazer a Inclusão ?");
        g.pergunta_alteracao = QStringLiteral(
            "O Sistema Detectou que os Dados da Promoção foram Alterados.\r\rDesejas Realmente Sair da Tela e "
            "Desfazer as Alterações ?");
        // Adds the two item lists to what the guard checks, since an edited item can leave the
        // header record itself unchanged.
        g.pendentes = [this] { return listasPendentes(); };
        guardaAlteracoes(std::move(g));
    }

    // "Imprimir": the stored promotion shown again and its leaflet printed.
    void btnimprimirClick() {
        if (!descartaPendentes()) {
            return;
        }
        // In state 1 the number comes from the shared numero_documento, otherwise from the record
        // on screen. It has to be picked here, because imprime reloads the record as its first
        // step.
        imprime(situacao_registro() == 1 ? numero_documento : numeroMostrado(), 0);
    }

    // "E-mail": the leaflet as a PDF in the server's temporary folder, attached to a message.
    void btnenviar_emailClick() {
        if (!descartaPendentes()) {
            return;
        }
        // The number is taken from the screen before mostraGravada cancels the edits and reloads
        // the record it is read from.
        numero_documento = numeroMostrado();
        if (!mostraGravada(numero_documento)) {
            mostra_mensagem(QStringLiteral("Nº do Promoção não Informado ou Inexistente. Verifique..."));
            btnlimparClick();
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Deseja realmente enviar um e-mail?"))) {
            return;
        }
        // A local copy keeps the file name, the report and the subject on one number, even if code
        // run by the question or by processEvents assigns the shared numero_documento meanwhile.
        const int numero = numero_documento;
        // Promotion 15 gives Promocao_15.pdf. The report call is not given this name, so it must
        // stay equal to the one the library writes.
        const QString nome = QStringLiteral("Promocao_%1.pdf").arg(numero);
        // A leaflet of an earlier e-mail must not go out as this one when the library writes none.
        if (const QString local = pasta_temporaria_local(); !local.isEmpty()) {
            QFile::remove(QDir(local).filePath(nome));
        }
        // The last argument selects the output: 1 is passed here, where a PDF is looked for
        // afterwards, and 0 by the callers of imprime.
        chama_dll_relatorios<imprime_promocao_t>("imprime_promocao", empresa_atual, numero, usuario_logado, 1);
        QCoreApplication::processEvents();
        const QString pasta = confere_pasta_temporaria_local();
        // Without a folder the method ends here with no message of its own, and nothing is mailed.
        if (pasta.isEmpty()) {
            return;
        }
        const QString arquivo = pasta + QLatin1Char('/') + nome;
        // With the earlier copy removed above, a file found now comes from the call just made. Its
        // absence is the sign of failure used here, since no result of that call is looked at.
        if (!QFileInfo::exists(arquivo)) {
            mostra_mensagem(QStringLiteral("O Folheto da Promoção não foi Gerado. Verifique..."));
            return;
        }
        envia_email(dm->Firebird, QStringLiteral("Promoção Nº  ") + QString::number(numero), QString(),
                    QStringLiteral("Normal"), QStringLiteral("Promoção"), {QString()}, {arquivo});
    }

protected:
    // What is shown now counts as unchanged.
    void novoRegistro() override {
        // The columns are settled before the snapshot is taken, in the same order as in aposAbrir.
        mostraValor();
        fotografa();
    }
    void aposAbrir() override {
        // The base class goes first, so that mostraValor reads the price switch of the record
        // after the base has finished opening it.
        forms::JanelaCadastroItens::aposAbrir();
        mostraValor();
        fotografa();
    }
    // Marks the next aplicaAlteracoes as part of a save. A call that reaches it without passing
    // here applies the changes but prints nothing.
    void antesGravar() override { gravando_ = true; }
    // The database deletes both lists with the header.
    void excluiDependentes() override {}
    bool aplicaAlteracoes() override {
        // The flag is read and cleared in one step, before anything can fail. If the base refuses
        // the changes, a later call that is not a save does not find it still set and print.
        const bool gravando = std::exchange(gravando_, false);
        // State and number are captured before the base applies the changes, so the choice below
        // rests on how the record stood when saving began. An insertion, state 1, uses
        // codigo_registro_atual; an edited promotion 15 prints as 15.
        const int situacao = situacao_registro();
        const int mostrado = numeroMostrado();
        if (!forms::JanelaCadastroItens::aplicaAlteracoes()) {
            return false;  // the promotion stays as typed: nothing printed, nothing cleared
        }
        if (gravando) {
            // Printed only once it is stored, under the number it took.
            numero_documento = situacao == 1 ? codigo_registro_atual : mostrado;
            // imprime reloads the record by number, cancelling whatever is pending, so it may run
            // only after the changes were applied successfully.
            imprime(numero_documento, 0);
        }
        return true;
    }

private:
    int numeroMostrado() { return dataSet().fieldByName("NUMERO").asInteger(); }

    // Logged changes count, and so does a row open in edit, even if nothing in it was altered yet.
    // A row being inserted counts once it has a product, because the blank row waiting at the end
    // of a list holds nothing to lose.
    bool listasPendentes() {
        for (std::size_t l : {kPrincipais, kSecundarios}) {
            auto& ds = itens(l);
            if (ds.changeCount() > 0 || ds.state() == Estado::Edit ||
                (ds.state() == Estado::Insert && !ds.fieldByName("PRODUTO").isNull())) {
                return true;
            }
        }
        return false;
    }

    // Showing the stored promotion drops what was typed: asked first while it is being changed.
    bool descartaPendentes() {
        // Outside editing, or with nothing pending, the caller may go on without a question.
        if (!emAlteracao() || !pendente()) {
            return true;
        }
        // Any state other than 0 gets the wording for an insertion. Answering yes discards nothing
        // by itself; the edits are dropped later, when the caller reaches mostraGravada.
        return mostra_confirmacao(situacao_registro() != 0
                                      ? QStringLiteral("O Sistema Detectou que a Promoção não foi Salva.\r\r"
                                                       "Desejas Realmente Desfazer a Inclusão ?")
                                      : QStringLiteral("O Sistema Detectou que os Dados da Promoção foram Alterados.\r\r"
                                                       "Desejas Realmente Desfazer as Alterações ?"));
    }

    // The stored promotion under this number, read-only; false when there is none.
    bool mostraGravada(int numero) {
        for (std::size_t l : {kPrincipais, kSecundarios}) {
            // An open row is cancelled first, since it is not yet in the change log; cancelUpdates
            // then undoes the rows already posted there. Both lists are cleaned before the header
            // is reloaded, so no edit of the old promotion remains beside the new record.
            itens(l).cancel();
            if (itens(l).changeCount() > 0) {
                itens(l).cancelUpdates();
            }
        }
        auto& ds = dataSet();
        // Same two steps for the header: leave the open edit, then undo logged changes if there
        // are any.
        ds.cancel();
        if (ds.changeCount() > 0) {
            ds.cancelUpdates();
        }
        const bool achou = navega_registro(dm->Firebird, {}, empresa_atual, QString::number(numero), ds);
        // The controls are notified whether or not the number was found, so they follow the
        // dataset in both cases.
        ui::FonteDados::avisaMudanca(ds);
        return achou;
    }

    void imprime(int numero, int saida) {
        // The reload comes before the question, so a user who declines to print is left looking at
        // the stored promotion. Callers must have saved or asked already, because pending edits
        // end here.
        if (!mostraGravada(numero)) {
            mostra_mensagem(kInexistente);
            btnlimparClick();
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Imprimir o Relatório da Promoção ?"))) {
            return;
        }
        chama_dll_relatorios<imprime_promocao_t>("imprime_promocao", empresa_atual, numero, usuario_logado, saida);
        QCoreApplication::processEvents();
    }

    // "Valor" shows the promotion prices while the switch is ticked, else the sale prices.
    void mostraValor() {
        // The dataset has to be open and hold a record before the switch is read; otherwise the
        // sale prices are shown. "2" is the ticked value, also used by the defaults in
        // membro_promocao.
        const bool promocao = dataSet().active() && !dataSet().isEmpty() &&
                              dataSet().fieldByName("USA_PRECO_PROMOCAO").asString() == QLatin1String("2");
        // The grids keep their columns when the price to show has not changed, as when moving
        // between two promotions with the same switch.
        if (promocao == precoPromocao_) {
            return;
        }
        precoPromocao_ = promocao;
        for (std::size_t l : {kPrincipais, kSecundarios}) {
            // The list index decides again on the promotional value column, so the main grid keeps
            // it through the switch. Just the source of "Valor" changes.
            grade(l).modelo().defineColunas(colunas_itens(l == kPrincipais, promocao));
        }
    }

    void ligaLista(std::size_t l) {
        const bool principal = l == kPrincipais;
        auto& ds = itens(l);
        // The text handler belongs to a field, so it is attached at each opening rather than once
        // for the dataset.
        ds.afterOpen = [this, principal](db::ClientDataSet& d) {
            // Left as it was (its editor handing the row's own code back), the cell reads nothing
            // again: the item keeps its values, its promotional value with them.
            d.fieldByName("PRODUTO").onSetText = [this, principal, &d](db::Field& f, const QString& texto) {
                if (!f.isNull() && f.asString().trimmed() == texto.trimmed()) {
                    return;
                }
                entraProduto(d, texto, principal);
            };
        };
        // Run once by hand, so the handler is attached at construction as well, without waiting
        // for the next opening.
        ds.afterOpen(ds);
        ds.beforePost = [](db::ClientDataSet& d) {
            // Only an edited row is refused. A new row without a product must get through, because
            // afterPost removes it. An inactive product passes as long as it still exists, so an
            // item whose product was deactivated later can still have its value corrected.
            if (d.state() == Estado::Edit && !le_produto(d.fieldByName("PRODUTO").asString()).achou) {
                mostra_mensagem(QStringLiteral("Produto não Informado ou Inválido. Verifique..."));
                // Abort stops the post, so the refused edit never reaches the change log.
                throw Abort();
            }
        };
        // A new row left without a product does not stay in the list.
        ds.afterPost = [](db::ClientDataSet& d) {
            if (d.fieldByName("PRODUTO").isNull()) {
                d.deleteRecord();
            }
        };
        auto& g = grade(l);
        // A row without a product is what this window treats as blank, the same test used by
        // listasPendentes, afterPost and the Enter key.
        g.linhaIntocada = [&ds] { return ds.fieldByName("PRODUTO").isNull(); };
        g.confirmaExclusao = [&ds] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Produto ") +
                                      ds.fieldByName("DESCRICAO").asString() +
                                      QStringLiteral(" da Promoção ?"));
        };
        // Index 4 is the promotional value. The secondary list ends at column 3, so the entry
        // matches nothing there.
        g.colunasDecimais = {4};
        g.tecla = [this, l, &ds](int tecla, Qt::KeyboardModifiers) {
            QTableView* t = tabela(l);
            const QModelIndex atual = t->currentIndex();
            // The shortcut applies in the product column alone; in other columns the key falls
            // through to the false at the end, as unhandled.
            if (tecla == Qt::Key_F4 && atual.isValid() && atual.column() == 0) {
                consultaProduto(l);
                return true;
            }
            if (tecla == Qt::Key_F3 && atual.isValid() && atual.column() == 0) {
                // These shared values are reset before the product screen opens, so nothing left
                // in them by another screen carries over.
                produto_selecionado = 0;
                edicao_produto_xml = false;
                abreTela(QStringLiteral("frmcad_produto"), this);
                restaura_tela(dm->Firebird, *this);
                return true;
            }
            // Enter on the blank last row moves on to what follows the list.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && atual.isValid() && atual.column() == 0 &&
                ds.fieldByName("PRODUTO").isNull() && atual.row() + 1 >= t->model()->rowCount()) {
                // The blank row is dropped before the focus moves, so the list is not left with an
                // insertion open. From the main list the focus goes to the secondary one, and from
                // there to the observations.
                ds.cancel();
                if (l == kPrincipais) {
                    tabela(kSecundarios)->setFocus();
                } else {
                    controle(QStringLiteral("meobservacao"))->setFocus();
                }
                return true;
            }
            return false;
        };
    }

    // Fills the row from the typed code. An unknown or inactive product leaves the code and
    // description null and the amounts at zero, so nothing of the previous product remains beside
    // the new text. An unknown code is silent here; beforePost reports it if the row was being
    // edited.
    void entraProduto(db::ClientDataSet& ds, const QString& texto, bool principal) {
        const Produto p = le_produto(texto);
        if (p.achou && p.inativo) {
            mostra_mensagem(QStringLiteral("O Produto ") + p.descricao + QStringLiteral(" Encontra-se Inativo. Verifique..."));
        }
        const bool fica = p.achou && !p.inativo;
        ds.fieldByName("PRODUTO").setValue(fica ? db::Value(p.codigo) : db::Value());
        ds.fieldByName("DESCRICAO").setValue(fica ? db::Value(p.descricao) : db::Value());
        ds.fieldByName("ESTOQUE").setValue(fica ? p.estoque : 0.0);
        ds.fieldByName("PRECO_VENDA").setValue(fica ? p.preco_venda : 0.0);
        ds.fieldByName("PRECO_PROMOCAO").setValue(fica ? p.preco_promocao : 0.0);
        // The value was agreed for the product that stood here before, so another product starts
        // again at zero. The secondary list has no such field to write.
        if (principal) {
            ds.fieldByName("VALOR_PROMOCAO").setValue(0.0);
        }
    }

    void consultaProduto(std::size_t l) {
        if (!emAlteracao()) {
            return;
        }
        auto& ds = itens(l);
        // The current description becomes the lookup's starting text. With no rows and no
        // insertion open there is no current row, so the text is empty.
        texto_retorno = ds.isEmpty() && ds.state() != Estado::Insert ? QString() : ds.fieldByName("DESCRICAO").asString();
        // Cleared before the lookup opens, so that a zero afterwards means nothing was chosen and
        // the row stays as it was.
        codigo_retorno = 0;
        descricao_produto_pesquisa.clear();
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), this);
        // The title is a shared global, so this window puts its own back after the lookup closes.
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        // A field can be written only while its row is being edited or inserted. An empty list
        // gets a new row; otherwise the current one is opened, and its product will be replaced.
        if (ds.state() != Estado::Edit && ds.state() != Estado::Insert) {
            if (ds.isEmpty()) {
                ds.append();
            } else {
                ds.edit();
            }
        }
        ds.fieldByName("PRODUTO").setAsString(QString::number(codigo_retorno));
        // The code was written by the program and not typed in the cell, so the grid is told to
        // refresh.
        ui::FonteDados::avisaMudanca(ds);
    }

    QCheckBox* usaPreco_ = nullptr;
    // Which price the grids show now, not what the record asks for; mostraValor compares the two
    // and brings this one up to date.
    bool precoPromocao_ = false;
    bool gravando_ = false;
};

// The promotion lookup always opens on the newest promotions, whatever number was typed.
class Tfrmcons_emissao_promocao : public forms::JanelaConsulta {
public:
    using forms::JanelaConsulta::JanelaConsulta;

protected:
    // Drops the number typed in the calling window, so it cannot act as the search text.
    void antesDaConsulta() override { texto_retorno.clear(); }
    void aposAbertura() override {
        // Searching downwards from 2147483647, the largest int, begins at the highest promotion
        // number. Order and text are shared globals, so they are set just for this query and put
        // back right after it; otherwise the next search would run descending from that number.
        ordem_consulta = QStringLiteral("Decrescente");
        texto_retorno = QString::number(std::numeric_limits<int>::max());
        executa_consulta();
        ordem_consulta = QStringLiteral("Crescente");
        texto_retorno.clear();
    }
};

}  // namespace

// Fills both declarations first and creates the factories from finished copies. Setting a value
// after its lambda was made would not reach the windows.
catalogos::Membro membro_promocao() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmmov_emissao_promocao");
    d.titulo = QStringLiteral("Promoções");
    d.tela_consulta = QStringLiteral("frmcons_emissao_promocao");
    d.tabela = "MOV_PROMOCAO";
    d.por_empresa = true;
    d.coluna_chave = "NUMERO";
    d.rotulo_chave = QStringLiteral("Número");
    d.tem_inativo = false;
    d.semente_descricao = false;
    d.semente_chave = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição"), "DESCRICAO", 407).maiusculas().obrigatorio().maximo(100);
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    // The window finds cbusa_preco_promocao and meobservacao by these names, so renaming one here
    // requires the same change there.
    d.extras = {
        ui::check("cbusa_preco_promocao", QStringLiteral("Utilizar Preço de Promoção"), "USA_PRECO_PROMOCAO"),
        ui::edit("edttitulo", QStringLiteral("Titulo da Promoção"), "TITULO", 407).maiusculas().maximo(50),
        ui::memo("meobservacao", QStringLiteral("Observações"), "OBSERVACAO", 500, 60).maiusculas(),
        ui::edit("edtvalidade_inicio", QStringLiteral("Data Inicial"), "VALIDADE_INICIO", 90).comFormato(data),
        ui::edit("edtvalidade_fim", QStringLiteral("Data Final"), "VALIDADE_FIM", 90).comFormato(data),
        ui::check("cbvalidade_data", QStringLiteral("Listar Data na Validade"), "VALIDADE_DATA"),
        ui::check("cbvalidade_estoque", QStringLiteral("Listar Estoque na Validade"), "VALIDADE_ESTOQUE"),
        ui::check("cblistar_estoque", QStringLiteral("Listar Estoque dos Produtos"), "LISTAR_ESTOQUE"),
    };
    // A new promotion starts with all four switches at "2". For USA_PRECO_PROMOCAO this means that
    // novoRegistro finds it ticked and turns "Valor" to the promotion prices.
    d.padroes = {{"USA_PRECO_PROMOCAO", QStringLiteral("2")},
                 {"VALIDADE_DATA", QStringLiteral("2")},
                 {"VALIDADE_ESTOQUE", QStringLiteral("2")},
                 {"LISTAR_ESTOQUE", QStringLiteral("2")}};
    d.rotulo_vazio = QStringLiteral("Descrição");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Promoção");
    d.item_exclusao = QStringLiteral("Promoção");
    d.mensagem_inexistente = kInexistente;
    // Capturing d copies the declaration it refers to, so the factory does not depend on the local
    // m once this function has returned.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_emissao_promocao>(d, pai);
    };

    auto& c = m.consulta;
    // Taken from the registration's own declaration, so the name it opens and the name of the
    // lookup cannot drift apart.
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Promoções");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.tamanho_descricao = 100;
    c.titulo_codigo = QStringLiteral("Nº Promoção");
    c.titulo_descricao = QStringLiteral("Descrição da Promoção");
    c.tem_inativo = false;
    c.tecla_f12 = false;
    // The result names the number CADASTRO, but an SQL condition cannot use a select alias. That
    // is why expressao_codigo and desempate say NUMERO while desempate_campo says CADASTRO.
    c.selecao = "SELECT EMPRESA, NUMERO AS CADASTRO, DESCRICAO FROM MOV_PROMOCAO";
    c.expressao_codigo = "NUMERO";
    c.expressao_inativo = "";
    forms::ModoPesquisa modo;
    modo.caixa = "cbdescricao";
    modo.rotulo = QStringLiteral("Pesquisar pela Descrição ( F2 )");
    modo.tecla = Qt::Key_F2;
    modo.expressao = "DESCRICAO";
    modo.campo = "DESCRICAO";
    modo.desempate = "NUMERO";
    modo.desempate_campo = "CADASTRO";
    modo.titulo_prompt = c.titulo_descricao;
    modo.tamanho_prompt = 100;
    c.modos = {modo};
    c.minimo_registros = 19;
    c.descricao_inicial = false;
    // Copied after the last setting of c, search mode included, for the same reason as the
    // registration above.
    const auto consulta = c;
    m.fabrica_consulta = [consulta](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_emissao_promocao>(consulta, pai);
    };
    return m;
}

}  // namespace zx::produtos
