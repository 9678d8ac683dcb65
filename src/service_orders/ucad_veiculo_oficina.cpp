/*
 * Registers workshop vehicles together with their owners. The window joins the vehicle row, whose
 * model and cost-centre names come from its query, to an owner grid that is used only when the
 * company's setting asks for it. Typed text passes through field handlers that are hooked up again
 * after the datasets reopen; they look up owners and detect a plate already in use. Owner edits
 * stay as pending changes in the item dataset until aplicaAlteracoes either lets them through or
 * drops them. Work that would disturb the row or cell being handled is queued to run after the
 * current event.
 */
#include "service_orders/ucad_veiculo_oficina.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/lugares/linha_codigo.h"
#include "service_orders/ucons_veiculo_oficina.h"

#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace zx::ordem_servico {

// Turns a Delphi edit mask into a Qt input mask. Only the first part (the mask) and the third (the
// blank character) are used. For example "LLL\-0000;0;_" becomes "AAA\-9999;_": each L maps to A,
// the escaped dash is kept and each 0 maps to 9. An empty mask gives ";_".
QString mascara_entrada_delphi(const QString& mascara) {
    const QStringList partes = mascara.split(QLatin1Char(';'));
    const QString corpo = partes.value(0);
    QString saida;
    for (int i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo[i];
        // An escaped character is copied with its backslash and skipped by the extra ++i, so that
        // it is not read again as a rule on the next turn.
        if (c == u'\\' && i + 1 < corpo.size()) {
            saida += u'\\';
            saida += corpo[++i];
            continue;
        }
        // "<>" ends case conversion in Delphi, as "!" does in Qt. It has to be tested before the
        // single "<" below, or it would come out as two case switches: ">LL<>00" becomes ">AA!99".
        if (c == u'<' && i + 1 < corpo.size() && corpo[i + 1] == u'>') {
            saida += u'!';
            ++i;
            continue;
        }
        // The mask's rules: letter, letter or digit, any character, digit (required, optional).
        static const QString kRegrasDelphi = QStringLiteral("LlAaCc09");
        // Matched to kRegrasDelphi by position, so both strings must keep the same length and
        // order. Note that 0 and 9 swap: the required digit is 0 in Delphi and 9 in Qt.
        static const QString kRegrasQt = QStringLiteral("AaNnXx90");
        if (const auto regra = kRegrasDelphi.indexOf(c); regra >= 0) {
            saida += kRegrasQt[regra];
        } else if (c == u'>' || c == u'<' || c == u'#') {
            saida += c;  // capitals, small letters, digit or sign: the same in both
        } else if (c != u'!') {
            // A literal: escaped where the line edit would take it for a rule. ("!", blanks
            // trimmed on the left, has no counterpart: the text reads the same.)
            if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]").contains(c)) {
                saida += u'\\';
            }
            saida += c;
        }
    }
    // value(2) gives an empty string when the mask has no third part, and "_" then serves as the
    // blank. Only one character is kept, as Qt accepts a single blank after the semicolon.
    const QString branco = partes.value(2);
    return saida + QLatin1Char(';') + (branco.isEmpty() ? QStringLiteral("_") : branco.left(1));
}

namespace veiculo_oficina {
namespace {

using EstadoVeiculoOficina = db::ClientDataSet::State;

// Callers open a row with edit() or append() only when this is false, so a row already being
// inserted or changed keeps what it holds.
bool em_edicao(const db::ClientDataSet& ds) {
    return ds.state() == EstadoVeiculoOficina::Edit || ds.state() == EstadoVeiculoOficina::Insert;
}

// The outer join keeps an owner row whose person no longer exists, with an empty name. The order
// of the grid columns matters: the window's code refers to PROPRIETARIO as column 0 and NOME as
// column 1.
forms::DeclaracaoItens lista_proprietarios() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_VEICULO_PROPRIETARIO";
    i.ligacao = "CADASTRO";
    i.sql =
        "SELECT P.EMPRESA, P.CADASTRO, P.SEQ, P.PROPRIETARIO, PE.NOME "
        "FROM CAD_VEICULO_PROPRIETARIO P "
        "LEFT OUTER JOIN CAD_PESSOA PE ON PE.CADASTRO = P.PROPRIETARIO "
        "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CODIGO ORDER BY P.SEQ";
    i.nome_grade = QStringLiteral("dbproprietario");
    i.grade = {{"PROPRIETARIO", QStringLiteral("Proprietário")},
               {"NOME", QStringLiteral("Razão Social/Nome do Proprietário"), {}, true}};
    return i;
}

// The name of the person of a code; nothing when there is none.
std::optional<QString> le_pessoa(int codigo) {
    db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo;
    st.execute();
    // An empty optional means there is no such person, which callers must be able to tell from a
    // person found with an empty name.
    if (!st.next()) {
        return std::nullopt;
    }
    return st.field(0).asString();
}

// A cell with an ellipsis button at its right end: a click on it runs `aoClicar`.
class BotaoReticencias : public QStyledItemDelegate {
public:
    BotaoReticencias(std::function<void()> aoClicar, QObject* pai)
        : QStyledItemDelegate(pai), aoClicar_(std::move(aoClicar)) {}

    // Used both for painting and for the click test, so the two agree. QRect::right() is the last
    // pixel inside, hence the + 1: a cell from x = 0 with width 100 has right() 99 and the button
    // covers 80 to 99. A cell narrower than 20 is filled by the button.
    static QRect area(const QRect& celula) {
        const int largura = std::min(20, celula.width());
        return {celula.right() - largura + 1, celula.top(), largura, celula.height()};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcao,
               const QModelIndex& i) const override {
        // The cell is painted first so that the button lies on top of its text.
        QStyledItemDelegate::paint(p, opcao, i);
        QStyleOptionButton botao;
        botao.rect = area(opcao.rect);
        botao.text = QStringLiteral("...");
        botao.state = QStyle::State_Enabled | QStyle::State_Raised;
        // The style option may carry no widget; the application's style then draws the button.
        const QWidget* w = opcao.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &botao, p, w);
    }

    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& opcao,
                     const QModelIndex& i) override {
        // Reacts to the release of the left button inside the button's area and returns true,
        // which keeps the event from the base class. Clicks elsewhere in the cell follow the usual
        // path.
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
            area(opcao.rect).contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
            aoClicar_();
            return true;
        }
        return QStyledItemDelegate::editorEvent(e, m, opcao, i);
    }

private:
    std::function<void()> aoClicar_;
};

class Tfrmcad_veiculo_oficina : public forms::JanelaCadastroItens {
public:
    Tfrmcad_veiculo_oficina(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), lista_proprietarios(), pai) {
        // The vehicle comes with its model's brand and model names and its cost centre's name.
        dataSet().close();
        // The model's name is put together in SQL, and joining with a null gives null: a vehicle
        // whose model or brand is missing shows an empty name. preencheModelo builds the same
        // expression, so a change to the format belongs in both.
        provider().setSql(
            "SELECT V.EMPRESA, V.CADASTRO, V.DESCRICAO, V.INATIVO, V.PLACA, V.MODELO_VEICULO, "
            "V.CENTRO_CUSTO, V.ANO_FABRICACAO, V.ANO_MODELO, V.COR, V.COMBUSTIVEL, "
            "V.NUMERO_RENAVAN, V.NUMERO_CHASSIS, V.NUMERO_MOTOR, V.FROTA_VEICULO, V.KM, "
            "CAST(MA.DESCRICAO || ' / ' || M.DESCRICAO AS VARCHAR(103)) "
            "AS DESCRICAO_MODELO_VEICULO, C.DESCRICAO AS DESCRICAO_CENTRO_CUSTO "
            "FROM CAD_VEICULO V "
            "LEFT OUTER JOIN CAD_MODELO_VEICULO M "
            "ON M.EMPRESA = V.EMPRESA AND M.CADASTRO = V.MODELO_VEICULO "
            "LEFT OUTER JOIN CAD_MARCA_VEICULO MA "
            "ON MA.EMPRESA = M.EMPRESA AND MA.CADASTRO = M.MARCA_VEICULO "
            "LEFT OUTER JOIN CAD_CENTRO_CUSTO C "
            "ON C.EMPRESA = V.EMPRESA AND C.CADASTRO = V.CENTRO_CUSTO "
            "WHERE V.EMPRESA = :EMPRESA AND V.CADASTRO = :CADASTRO");
        dataSet().open();

        montaReferencias();
        placa_ = static_cast<QLineEdit*>(controle(QStringLiteral("edtplaca")));
        placa_->setInputMask(mascara_entrada_delphi(obtem_mascara_placa()));
        montaProprietarios();
        // ligaCampos does nothing while placa_ is null, so an opening during construction hooks no
        // handler. This call makes up for it once the edits and the grid are ready.
        ligaCampos();
    }

protected:
    // The base goes first, here and in aoLimpar, because the handlers have to be set on the fields
    // as they are after its work.
    void aposAbrir() override {
        forms::JanelaCadastroItens::aposAbrir();
        ligaCampos();
    }

    void aoLimpar() override {
        forms::JanelaCadastroItens::aoLimpar();
        ligaCampos();
    }

    void valida() override {
        forms::JanelaCadastroItens::valida();
        // Reads the dataset's field, not the edit's text. The first empty field shows its message,
        // takes the focus and throws Abort, so the user sees one message at a time, in the order
        // of the calls below.
        const auto falta = [this](const char* campo, const QString& rotulo, const char* edit) {
            if (verifica_campo_nao_informado(dataSet().fieldByName(campo).asString(), rotulo)) {
                controle(QString::fromLatin1(edit))->setFocus();
                throw Abort();
            }
        };
        falta("PLACA", QStringLiteral("Placa do Veículo"), "edtplaca");
        falta("MODELO_VEICULO", QStringLiteral("Modelo do Veículo"), "edtmodelo_veiculo");
        falta("CENTRO_CUSTO", QStringLiteral("Centro de Custo"), "edtcentro_custo");
    }

    // Without owners kept by the company no owner is written, except that a deleted vehicle's
    // owners go with it (nothing ties them to the vehicle in the database, and a later vehicle
    // under the same code would find them).
    bool aplicaAlteracoes() override {
        // The flag is read and cleared only when owners are not in use. After excluiDependentes it
        // is true, so the pending owner deletions survive and are applied; the next ordinary save
        // finds it false and drops owner changes again. With owners in use the first test already
        // decides, and the flag has no effect.
        if (!usaProprietario_ && !std::exchange(excluindo_, false)) {
            descartaProprietarios();
        }
        return forms::JanelaCadastroItens::aplicaAlteracoes();
    }

    void excluiDependentes() override {
        forms::JanelaCadastroItens::excluiDependentes();
        // Set after the base call, so an exception there leaves the flag as it was. It must be set
        // before aplicaAlteracoes runs for the same deletion.
        excluindo_ = true;
    }

    // Entering the owners: the vehicle's checks and post (nothing written), then the first column.
    void entraItens() override {
        forms::JanelaCadastroItens::entraItens();
        grade().vaiParaColuna(0);
    }

private:
    void montaReferencias() {
        // The code edit comes from the extras in membro_veiculo_oficina; this adds the search
        // button and the name edit beside it. The name edit binds to a field of the joined query,
        // which therefore has to be open by now.
        QToolButton* sbmodelo = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtmodelo_veiculo"), "sbmodelo_veiculo",
            {ui::edit("edtdescricao_modelo_veiculo",
                      QStringLiteral("Descrição do Modelo do Veículo"), "DESCRICAO_MODELO_VEICULO",
                      330)},
            controle(QStringLiteral("edtcentro_custo")));
        forms::Catalogo modelos;
        modelos.tela_cadastro = QStringLiteral("frmcad_modelo_veiculo");
        modelos.tela_consulta = QStringLiteral("frmcons_modelo_veiculo");
        modelos.tabela = "CAD_MODELO_VEICULO";
        modelos.por_empresa = true;
        // The model shows its brand before its own name.
        modelos.aplica = [this](const db::Value& codigo, bool) { preencheModelo(codigo); };
        new forms::CampoCodigo(
            this, static_cast<QLineEdit*>(controle(QStringLiteral("edtmodelo_veiculo"))), sbmodelo,
            dataSet(), "MODELO_VEICULO", "DESCRICAO_MODELO_VEICULO", modelos,
            [this] { return emAlteracao(); });

        QToolButton* sbcentro = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtcentro_custo"), "sbcentro_custo",
            {ui::edit("edtdescricao_centro_custo", QStringLiteral("Descrição do Centro de Custo"),
                      "DESCRICAO_CENTRO_CUSTO", 330)},
            controle(QStringLiteral("edtano_fabricacao")));
        // No aplica is set here, unlike for the model: the cost centre shows its plain
        // description, and filling it is left to CampoCodigo.
        forms::Catalogo centros;
        centros.tela_cadastro = QStringLiteral("frmcad_centro_custo");
        centros.tela_consulta = QStringLiteral("frmcons_centro_custo");
        centros.tabela = "CAD_CENTRO_CUSTO";
        centros.por_empresa = true;
        new forms::CampoCodigo(this,
                               static_cast<QLineEdit*>(controle(QStringLiteral("edtcentro_custo"))),
                               sbcentro, dataSet(), "CENTRO_CUSTO", "DESCRICAO_CENTRO_CUSTO",
                               centros, [this] { return emAlteracao(); });
    }

    // Writes the model's code and its "brand / model" name together, so that a name never stays
    // beside another code. An unknown or null code clears both.
    void preencheModelo(const db::Value& codigo) {
        db::Statement st(
            dm->Firebird,
            "SELECT M.CADASTRO, CAST(MA.DESCRICAO || ' / ' || M.DESCRICAO AS VARCHAR(103)) "
            "FROM CAD_MODELO_VEICULO M "
            "LEFT OUTER JOIN CAD_MARCA_VEICULO MA ON MA.EMPRESA = M.EMPRESA AND MA.CADASTRO = "
            "M.MARCA_VEICULO "
            "WHERE M.EMPRESA = :EMPRESA AND M.CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        // A null code is sent as 0 only to give the parameter a value; the result is ignored,
        // because achou is false for null before the row is fetched.
        st.param("CADASTRO") = codigo.isNull() ? 0 : codigo.asInteger();
        st.execute();
        const bool achou = !codigo.isNull() && st.next();
        auto& ds = dataSet();
        if (!em_edicao(ds)) {
            ds.edit();
        }
        ds.fieldByName("MODELO_VEICULO").setValue(achou ? st.field(0) : db::Value());
        ds.fieldByName("DESCRICAO_MODELO_VEICULO").setValue(achou ? st.field(1) : db::Value());
    }

    void montaProprietarios() {
        db::Statement st(
            dm->Firebird,
            "SELECT USA_PROPRIETARIO_VEICULO FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA");
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        // Only the value "2" turns the owners on. Another value, or no row for the company, leaves
        // them off.
        usaProprietario_ = st.next() && st.field(0).asString().trimmed() == QLatin1String("2");
        st.close();

        // A Qt view does not take ownership of a delegate, so the button delegate gets the view as
        // its parent and is destroyed with it.
        auto* grade_view = tabela();
        // The owner's cells carry the lookup's "..." button.
        grade_view->setItemDelegateForColumn(
            0, new BotaoReticencias([this] { executa([this] { consultaProprietario(); }); },
                                    grade_view));
        // Without owners the grid goes, and the buttons and the window move up.
        grade_view->setVisible(usaProprietario_);
        grade_view->setEnabled(usaProprietario_);

        auto& ds = itens();
        auto& g = grade();
        // Before a post the person is read again: a code without one becomes 0 and the row goes.
        ds.beforePost = [this](db::ClientDataSet& d) {
            // The row is still being posted here, so the decision is only noted in descartar_ and
            // afterPost does the deleting. A typed code whose person has since been removed is
            // thus posted as 0 and then taken out.
            const db::Value& v = d.fieldByName("PROPRIETARIO").value();
            if (v.isNull() || !le_pessoa(v.asInteger())) {
                d.fieldByName("PROPRIETARIO").setValue(db::Value(0));
                descartar_ = true;
            }
        };
        ds.afterPost = [this](db::ClientDataSet& d) {
            // The flag is cleared in the same step that reads it, before the delete, so it cannot
            // carry over to the next row posted.
            if (std::exchange(descartar_, false)) {
                d.deleteRecord();
            }
        };
        g.confirmaExclusao = [this] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir ") +
                                      itens().fieldByName("NOME").asString() +
                                      QStringLiteral(" do Veículo ?"));
        };
        g.tecla = [this](int tecla, Qt::KeyboardModifiers) { return teclaProprietarios(tecla); };
        // Leaving the owner for the name (typed only by the owner) goes on to the next row, a
        // new one past the last.
        connect(grade_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& agora, const QModelIndex& antes) {
                    // Only a step from column 0 to column 1 of the same row counts: (3,0) to (3,1)
                    // goes on, (3,0) to (4,1) does not. With no previous cell antes has column -1,
                    // so the first selection is ignored too.
                    if (agora.column() != 1 || antes.column() != 0 || agora.row() != antes.row()) {
                        return;
                    }
                    // Queued, because the view is still in the middle of changing its current
                    // cell. The row is remembered, as the user may have moved again by the time
                    // the call runs; the test inside then leaves the new position alone.
                    QMetaObject::invokeMethod(
                        this,
                        [this, linha = agora.row()] {
                            executa([this, linha] {
                                auto* t = tabela();
                                if (t->currentIndex().row() != linha ||
                                    t->currentIndex().column() != 1) {
                                    return;
                                }
                                // Stepping from the owner's cell lets the grid's own navigation
                                // choose the next row. Going back to column 0 does not set off the
                                // handler above, which reacts only on arrival in column 1.
                                t->setCurrentIndex(t->model()->index(linha, 0));
                                grade().proximaCelula();
                            });
                        },
                        Qt::QueuedConnection);
                });
    }

    // Returns true for a key dealt with here and false for one left to the grid. With no current
    // cell the column is -1, so "<= 0" also covers an empty grid, where F4 can bring in the first
    // owner.
    bool teclaProprietarios(int tecla) {
        auto* t = tabela();
        const int coluna = t->currentIndex().column();
        if (tecla == Qt::Key_F4 && coluna <= 0) {
            consultaProprietario();
            return true;
        }
        if (tecla == Qt::Key_F3) {
            // Clears the person selection before the registration opens, so that it does not start
            // from an earlier choice.
            limpa_selecao_pessoa();
            abreTela(QStringLiteral("frmcad_pessoa"), this);
            return true;
        }
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && coluna <= 0) {
            auto& d = itens();
            // The cell's typed text is not in the row yet.
            QString texto = d.fieldByName("PROPRIETARIO").asString();
            // The visibility test passes over an editor that still exists as a child of the grid
            // but is no longer shown.
            if (auto* editor = t->findChild<QLineEdit*>(); editor && editor->isVisible()) {
                texto = editor->text();
            }
            // A row being inserted counts as the last whatever its number. Otherwise the position
            // decides: row 3 of 3 is the last, row 2 of 3 is not.
            const bool ultima =
                d.state() == EstadoVeiculoOficina::Insert || d.recNo() >= d.recordCount();
            const QString codigo = texto.trimmed();
            // Enter on an empty owner in the last row is the way out of the grid: the open row is
            // cancelled, so no blank owner is posted, and the focus goes to the inactive box. With
            // a code typed, or on an earlier row, the key goes on to the grid.
            if (ultima && (codigo.isEmpty() || codigo == QLatin1String("0"))) {
                if (em_edicao(d)) {
                    d.cancel();
                }
                controle(QStringLiteral("cbinativo"))->setFocus();
                return true;
            }
        }
        return false;
    }

    void consultaProprietario() {
        // The cell's button can be clicked at any time, so the lookup itself refuses to open
        // outside an alteration.
        if (!usaProprietario_ || !emAlteracao()) {
            return;
        }
        auto& d = itens();
        forms::define_filtro_pessoa(forms::Clientes);
        texto_retorno = d.fieldByName("NOME").asString();
        // The lookup answers through the globals codigo_retorno and texto_retorno. Zeroing the
        // code first makes closing without a choice readable as "nothing picked" instead of
        // returning an older code.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        if (codigo_retorno <= 0) {
            return;
        }
        // The row is opened only after a person was picked, so a lookup closed without a choice
        // leaves no blank row. An empty list gets a new row; otherwise the current owner is
        // replaced.
        if (!em_edicao(d)) {
            if (d.isEmpty()) {
                d.append();
            } else {
                d.edit();
            }
        }
        preencheProprietario(d.fieldByName("PROPRIETARIO"), codigo_retorno);
        // The values were set by code and not typed in the grid, so the controls showing the
        // dataset are told to refresh.
        ui::FonteDados::avisaMudanca(d);
    }

    // f is the PROPRIETARIO field. Code and name are set or cleared together: a code of zero or
    // less is not even looked up, and a code without a person leaves both null, which beforePost
    // later turns into a discarded row.
    void preencheProprietario(db::Field& f, int codigo) {
        const std::optional<QString> nome = codigo > 0 ? le_pessoa(codigo) : std::nullopt;
        f.setValue(nome ? db::Value(codigo) : db::Value());
        itens().fieldByName("NOME").setValue(nome ? db::Value(*nome) : db::Value());
    }

    // A plate another vehicle of the company has brings that vehicle up in place of this row.
    void placaDigitada(db::Field& f, const QString& texto) {
        const QString placa = texto.trimmed().toUpper();
        // The mask's dash alone is no plate.
        if (placa.size() <= 1) {
            f.clear();
            return;
        }
        // The plate is stored trimmed and in capitals, and the search below uses that same text,
        // mask dash included.
        f.setAsString(placa);
        db::Statement st(dm->Firebird,
                         " SELECT CADASTRO FROM CAD_VEICULO  WHERE EMPRESA = :EMPRESA            "
                         "AND PLACA = :PLACA "
                         "            ");
        st.param("EMPRESA") = empresa_atual;
        st.param("PLACA") = placa;
        st.execute();
        // The vehicle on screen may itself hold this plate in the database and must not count as a
        // duplicate. With 7 shown and rows 7 and 12 found, the loop passes over 7 and stops with
        // outro = 12.
        const int mostrado = dataSet().fieldByName("CADASTRO").asInteger();
        int outro = 0;
        while (outro == 0 && st.next()) {
            if (st.field(0).asInteger() != mostrado) {
                outro = st.field(0).asInteger();
            }
        }
        st.close();
        if (outro > 0) {
            // Out of the field's handler: the row it writes into is about to go.
            QMetaObject::invokeMethod(
                this, [this, outro] { executa([this, outro] { mostraVeiculo(outro); }); },
                Qt::QueuedConnection);
        }
    }

    // What was typed for the current vehicle is given up. Owners and vehicle are both rid of
    // pending changes before the other code is loaded, so nothing of the old row can be saved with
    // the new one.
    void mostraVeiculo(int codigo) {
        descartaProprietarios();
        auto& ds = dataSet();
        ds.cancel();
        // cancel() gives up the row being edited; changes already posted to the dataset but not
        // yet applied are counted by changeCount() and need cancelUpdates().
        if (ds.changeCount() > 0) {
            ds.cancelUpdates();
        }
        // Loads the vehicle the way a typed code would: the text is put into the code edit and its
        // exit handler is run.
        edtcadastro()->setText(QString::number(codigo));
        edtcadastroExit();
    }

    // Undoes the row in progress and the pending owner changes in the dataset, without touching
    // the database. A closed dataset is left as it is; otherwise the grid is told to refresh.
    void descartaProprietarios() {
        auto& d = itens();
        if (d.active()) {
            d.cancel();
            if (d.changeCount() > 0) {
                d.cancelUpdates();
            }
            ui::FonteDados::avisaMudanca(d);
        }
    }

    // Field handlers go with the fields each time a dataset opens again.
    void ligaCampos() {
        if (!placa_) {
            return;  // the window is still being built
        }
        dataSet().fieldByName("PLACA").onSetText = [this](db::Field& f, const QString& t) {
            placaDigitada(f, t);
        };
        itens().fieldByName("PROPRIETARIO").onSetText = [this](db::Field& f, const QString& t) {
            bool ok = false;
            // Text that is not a whole number counts as 0: "12a" fails the conversion, and
            // preencheProprietario then clears both the code and the name.
            const int codigo = t.trimmed().toInt(&ok);
            preencheProprietario(f, ok ? codigo : 0);
        };
    }

    // Null until the constructor has found the edit; ligaCampos uses that to tell whether the
    // window is ready.
    QLineEdit* placa_ = nullptr;
    bool usaProprietario_ = false;
    bool descartar_ = false;
    bool excluindo_ = false;
};

}  // namespace
}  // namespace veiculo_oficina

catalogos::Membro membro_veiculo_oficina() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_veiculo_oficina");
    d.titulo = QStringLiteral("Cadastro dos Veículos");
    d.tela_consulta = QStringLiteral("frmcons_veiculo_oficina");
    d.tabela = "CAD_VEICULO";
    d.por_empresa = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do Veículo"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    // The constructor finds edtplaca, edtmodelo_veiculo, edtcentro_custo and edtano_fabricacao by
    // these names, and valida moves the focus by them. Renaming one here means changing it there
    // as well.
    d.extras = {
        ui::edit("edtplaca", QStringLiteral("Placa"), "PLACA", 80).obrigatorio(),
        ui::edit("edtmodelo_veiculo", QStringLiteral("Modelo Veículo"), "MODELO_VEICULO", 80)
            .obrigatorio(),
        ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 80)
            .obrigatorio(),
        ui::edit("edtano_fabricacao", QStringLiteral("Ano Fab."), "ANO_FABRICACAO", 60),
        ui::edit("edtano_modelo", QStringLiteral("Ano Modelo"), "ANO_MODELO", 60),
        ui::edit("edtcor", QStringLiteral("Cor do Veículo"), "COR", 200).maiusculas().maximo(30),
        ui::edit("edtcombustivel", QStringLiteral("Combustível do Veículo"), "COMBUSTIVEL", 150)
            .maiusculas()
            .maximo(20),
        ui::edit("edtnumero_renavan", QStringLiteral("Número do Renavan"), "NUMERO_RENAVAN", 200)
            .maiusculas()
            .maximo(30),
        ui::edit("edtnumero_chassis", QStringLiteral("Número do Chassis"), "NUMERO_CHASSIS", 200)
            .maiusculas()
            .maximo(30),
        ui::edit("edtnumero_motor", QStringLiteral("Número do Motor"), "NUMERO_MOTOR", 150)
            .maiusculas()
            .maximo(20),
        ui::edit("edtfrota_veiculo", QStringLiteral("Frota"), "FROTA_VEICULO", 150)
            .maiusculas()
            .maximo(20),
        ui::edit("edtkm", QStringLiteral("KM"), "KM", 80)};
    d.rotulo_vazio = QStringLiteral("Descrição do Veículo");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Veículo");
    d.item_exclusao = QStringLiteral("Veículo");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro do Veículo não Informado ou Inexistente. Verifique...");
    m.consulta = declaracao_consulta_veiculo_oficina();
    m.fabrica_consulta = cria_consulta_veiculo_oficina;
    // Captures a copy of the finished declaration, because d refers to the local m. Each window
    // created gets its own copy, and the factory stays usable after this function returns.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<veiculo_oficina::Tfrmcad_veiculo_oficina>(d, pai);
    };
    return m;
}

void registra_tela_veiculo_oficina() {
    const catalogos::Membro m = membro_veiculo_oficina();
    // Registers the registration window alone; the lookup declared in the same member is
    // registered by registra_consulta_veiculo_oficina.
    registerScreen(m.cadastro.tela, m.cadastro.titulo, m.fabrica_cadastro);
}

}  // namespace zx::ordem_servico
