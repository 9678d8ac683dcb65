/*
 * Keeps the occurrences of one receivable title, each with a date, value, type and note, and
 * carries their sum into the title's expenses and balance. Two in-memory datasets hold the title
 * and its occurrences; posting or deleting an occurrence recalculates the title on screen. The
 * database is written only by "Gravar", which first settles the title's situation from the last
 * occurrence, then sends both datasets in one save. The title's key and the rights come from
 * shared session state, so the caller must have set the key before the window opens.
 */
#include "finance/receivables/umov_contas_receber_ocorrencia_titulo.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/juros_titulo.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <vector>

namespace zx::receber {
namespace ocorrencias {
namespace {

const QString kTela = QStringLiteral("frmmov_contas_receber_ocorrencia_titulo");
// FormShow and restaura load the rights under this name, so saving here follows the receivables
// screen.
const QString kTelaReceber = QStringLiteral("frmmov_contas_receber");
const QString kTabela = QStringLiteral("MOV_IT_RECEBER_OCORRENCIA");

using Estado = db::ClientDataSet::State;

// Callers ask this before edit(), so that a row already being edited or inserted keeps its state.
bool editando(const db::ClientDataSet& ds) {
    return ds.state() == Estado::Edit || ds.state() == Estado::Insert;
}

// The title became bound to a renegotiation or a closing after it was read.
class TituloVinculado : public Abort {};

class Tfrmmov_contas_receber_ocorrencia_titulo : public ui::Janela {
public:
    // The order matters: providers and their save hooks first, then monta with the dataset hooks
    // and the grid, and last the privilege check, whose callback FormShow opens the datasets.
    // Opening earlier would miss afterOpen and onNewRecord.
    explicit Tfrmmov_contas_receber_ocorrencia_titulo(QWidget* pai)
        : ui::Janela(pai), provTitulo_(dm->Firebird, "MOV_CONTAS_RECEBER"), provOcorrencias_(dm->Firebird, "MOV_IT_RECEBER_OCORRENCIA") {
        setObjectName(kTela);
        setWindowTitle(QStringLiteral("Ocorrência do Título do Cliente"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        // The seven parameters are the title's key; FormShow fills them through
        // define_chave_titulo before opening.
        provTitulo_.setSql(
            "SELECT * FROM PRO_MOV_CONTAS_RECEBER('Select', :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, "
            ":PARCELA)");
        provOcorrencias_.setSql(
            "SELECT * FROM PRO_MOV_IT_RECEBER_OCORRENCIA('Select', :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, "
            ":SERIE, :PARCELA)");
        titulo_.setProvider(&provTitulo_);
        ocorrencias_.setProvider(&provOcorrencias_);
        registra_tratamento_erro(titulo_, QStringLiteral("MOV_CONTAS_RECEBER"));
        registra_tratamento_erro(ocorrencias_, kTabela);
        // Inserted and deleted occurrences are audited; a changed one and the title are not.
        provOcorrencias_.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
            if (kind != db::UpdateKind::Modify) {
                monta_historico_alteracoes(delta);
                grava_historico_sistema(kTabela, static_cast<int>(kind));
            }
        };
        // The balance is worked out over the stored title inside the save: the expenses' change is
        // added to what is owed now, so interest paid and payments taken elsewhere are kept.
        provTitulo_.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& delta, db::UpdateKind, bool& aplicado) {
            // Marks the record as handled, so that the statement below is the only update made for
            // the title.
            aplicado = true;
            // With 100.00 owed and 10.00 of expenses stored, saving 25.00 gives 100 + 25 - 10 =
            // 115.00; if a payment of 40.00 came in meanwhile, 60.00 becomes 75.00. The right-hand
            // sides must read the row as it was before the update, as standard SQL has it, since
            // VALOR_DESPESA is assigned in the same statement. SALDO_LIQUIDO may go negative,
            // SALDO stops at zero.
            db::Statement st(dm->Firebird,
                             "UPDATE MOV_CONTAS_RECEBER SET SITUACAO_TITULO = :SITUACAO_TITULO, OBSERVACAO = :OBSERVACAO, "
                             "VALOR_DESPESA = :DESPESA, "
                             "SALDO_LIQUIDO = UDF_FORMAT_FLOAT(COALESCE(SALDO_LIQUIDO, SALDO, 0) + :DESPESA - "
                             "COALESCE(VALOR_DESPESA, 0), 2), "
                             "SALDO = MAXVALUE(0, UDF_FORMAT_FLOAT(COALESCE(SALDO_LIQUIDO, SALDO, 0) + :DESPESA - "
                             "COALESCE(VALOR_DESPESA, 0), 2)) "
                             "WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE "
                             "AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA "
                             "AND COALESCE(NUMERO_RENEGOCIACAO_TITULO, 0) = 0 AND COALESCE(NUMERO_FECHAMENTO_RECEBER, 0) = 0",
                             &dm->Firebird.defaultTransaction());
            // The key comes from the session, as for the select, not from the delta; it must not
            // change while the window is open.
            define_chave_titulo(st);
            st.param("SITUACAO_TITULO") = delta.newValue("SITUACAO_TITULO");
            st.param("OBSERVACAO") = delta.newValue("OBSERVACAO");
            st.param("DESPESA") = delta.newValue("VALOR_DESPESA");
            st.execute();
            // No row is touched when the title has been bound to a renegotiation or closing, or is
            // gone. The exception ends the save and is caught in btngravarClick.
            if (st.rowsAffected() != 1) {
                throw TituloVinculado();
            }
        };
        monta();
        exige_privilegio_tela(dm->Firebird, *this, [this] { FormShow(); });
    }

    // Closes the datasets while the widgets and maps used by their hooks still exist.
    ~Tfrmmov_contas_receber_ocorrencia_titulo() override { fecha(); }

private:
    // Only builds widgets and sets hooks; no dataset is open yet, so no field may be read directly
    // here, only inside the lambdas.
    void monta() {
        auto* layout = new QVBoxLayout(this);
        // Makes a read-only box that takes no focus, and records it and its label under the same
        // name, by which mostraTitulo finds them.
        const auto caixa = [this](QHBoxLayout* h, const char* nome, const QString& rotulo, int largura) {
            auto* v = new QVBoxLayout;
            auto* r = new QLabel(rotulo, this);
            // Drops the three letters "edt" of the box's name: "edtvalor" gets the label
            // "lbvalor".
            r->setObjectName(QStringLiteral("lb") + QString::fromLatin1(nome).mid(3));
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(nome));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setFixedWidth(largura);
            v->addWidget(r);
            v->addWidget(e);
            h->addLayout(v);
            caixas_[nome] = e;
            rotulos_[nome] = r;
            return e;
        };
        struct Caixa {
            const char* nome;
            const char* rotulo;
            int largura;
        };
        const std::vector<std::vector<Caixa>> linhas = {
            {{"edtdocumento", "Doc.", 40}, {"edtnumero_documento", "Número", 80}, {"edtserie", "Série", 40},
             {"edtparcela", "Parc.", 40}, {"edtemissao", "Emissão", 80}, {"edtvencimento", "Vencimento", 80},
             {"edtvalor", "Valor Título", 90}, {"edtvalor_despesa", "Despesas", 90},
             {"edtdias_atrazo", "Dias Atrazo", 60}, {"edtjuros_atual", "Juros Atual", 90},
             {"edtsaldo_atual", "Saldo Atual", 90}},
            {{"edtreferencia", "Referência", 300}, {"edtsituacao_titulo", "Situação", 50},
             {"edtdescricao_situacao_titulo", "Descrição da Situação do Título", 250}},
            {{"edtplano_contas", "Plano Contas", 110}, {"edtcentro_custo", "Centro Custo", 60},
             {"edtinstrucao_cobranca", "Inst. Cobrança", 60}, {"edtvendedor", "Vendedor", 60},
             {"edtnome_vendedor", "Nome do Vendedor", 200}},
        };
        for (const auto& linha : linhas) {
            auto* h = new QHBoxLayout;
            for (const Caixa& c : linha) {
                caixa(h, c.nome, QString::fromUtf8(c.rotulo), c.largura);
            }
            h->addStretch();
            layout->addLayout(h);
        }
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(QStringLiteral("Observação"), this));
        edtobservacao_ = new QLineEdit(this);
        edtobservacao_->setObjectName(QStringLiteral("edtobservacao"));
        edtobservacao_->setMaxLength(80);
        v->addWidget(edtobservacao_);
        layout->addLayout(v);
        // editingFinished comes on Enter and again on leaving the box; gravaObservacao ignores
        // unchanged text, so the repeat does no harm.
        connect(edtobservacao_, &QLineEdit::editingFinished, this, [this] { executa([this] { gravaObservacao(); }); });

        dbocorrencia_ = new QTableView(this);
        dbocorrencia_->setObjectName(QStringLiteral("dbocorrencia"));
        modelo_ = new ui::ModeloGrade(ocorrencias_, this);
        modelo_->defineColunas({{"SEQ", QStringLiteral("Seq."), QString(), true},
                                {"DATA", QStringLiteral("Data"), QString(), false},
                                {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), false},
                                {"OCORRENCIA_TITULO", QStringLiteral("Ocorrência"), QString(), false},
                                {"DESCRICAO_OCORRENCIA_TITULO", QStringLiteral("Descrição da Ocorrência"), QString(), true},
                                {"OBSERVACAO", QStringLiteral("Observação"), QString(), false}});
        ui::ligaGrade(dbocorrencia_, modelo_);
        grade_ = new ui::GradeItens(dbocorrencia_, modelo_);
        grade_->colunasDecimais = {modelo_->colunaDoCampo("VALOR")};
        // The type is what tells a touched row, because onNewRecord already fills the key,
        // sequence and date of a blank one.
        grade_->linhaIntocada = [this] { return ocorrencias_.fieldByName("OCORRENCIA_TITULO").isNull(); };
        // btnexcluirClick asks and deletes by itself, so the grid is told no whatever the user
        // answered.
        grade_->confirmaExclusao = [this] {
            btnexcluirClick();
            return false;
        };
        // Enter on a row without a type leaves for "Gravar"; Left in the note goes back to the type.
        grade_->tecla = [this](int tecla, Qt::KeyboardModifiers) {
            const int coluna = colunaAtual();
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
                coluna == modelo_->colunaDoCampo("OCORRENCIA_TITULO") &&
                ocorrencias_.fieldByName("OCORRENCIA_TITULO").isNull()) {
                btngravar_->setFocus();
                return true;
            }
            if (tecla == Qt::Key_Left && coluna == modelo_->colunaDoCampo("OBSERVACAO")) {
                grade_->vaiParaColuna(modelo_->colunaDoCampo("OCORRENCIA_TITULO"));
                return true;
            }
            return false;
        };
        // Skips the sequence and the type's description, which the program fills. One step is
        // enough, as each is followed by an editable column: SEQ by DATA, the description by
        // OBSERVACAO. Reordering the columns must keep this true.
        grade_->saltoColuna = [this](int c) {
            if (c == modelo_->colunaDoCampo("SEQ") || c == modelo_->colunaDoCampo("DESCRICAO_OCORRENCIA_TITULO")) {
                return c + 1;
            }
            return c;
        };
        layout->addWidget(dbocorrencia_);

        // The new row carries the full key of the title, since the occurrences are stored and
        // selected by it. Value, type and note stay empty.
        ocorrencias_.onNewRecord = [this](db::ClientDataSet& ds) {
            poe_chave_titulo([&ds](const char* nome, const db::Value& v) { ds.fieldByName(nome).setValue(v); });
            // Relies on numeraPor("SEQ"), which FormShow calls before novaLinha appends the first
            // row.
            ds.fieldByName("SEQ").setValue(db::Value(grade_->proximaSequencia()));
            ds.fieldByName("DATA").setValue(db::Value(relogio().date()));
        };
        // The two refusals differ: a bad date cancels the row's edit before the message, while a
        // missing or unknown type leaves what was typed in place.
        ocorrencias_.beforePost = [this](db::ClientDataSet& ds) {
            if (!ds.fieldByName("DATA").asDate().isValid()) {
                ds.cancel();
                mostra_mensagem(QStringLiteral("Data da Ocorrência do Título não Informado ou Inválido. Verifique..."), true);
            }
            // Only whether the type exists matters here; the description read is dropped. The
            // lookup also catches a type removed from the register after it was chosen.
            QString descricao;
            if (ds.fieldByName("OCORRENCIA_TITULO").isNull() ||
                !le_tipo(ds.fieldByName("OCORRENCIA_TITULO").asInteger(), &descricao)) {
                mostra_mensagem(QStringLiteral("Ocorrência do Título não Informado. Verifique..."), true);
            }
        };
        // Both hooks are needed, as a deletion changes the sum of the expenses just as a post
        // does.
        ocorrencias_.afterPost = [this](db::ClientDataSet&) { recalcula(); };
        ocorrencias_.afterDelete = [this](db::ClientDataSet&) { recalcula(); };
        ocorrencias_.afterOpen = [this](db::ClientDataSet& ds) {
            ds.fieldByName("DATA").onSetText = [](db::Field& f, const QString& texto) {
                if (const auto d = ui::leData(texto.trimmed())) {
                    f.setValue(db::Value(*d));
                    return;
                }
                // Text that is no date leaves the field empty, which beforePost then refuses. The
                // warning is shown only if a digit was typed, so clearing the cell is silent.
                f.clear();
                if (texto.contains(QRegularExpression(QStringLiteral("\\d")))) {
                    mostra_mensagem(QStringLiteral("Data da Ocorrência não informado ou inválido. Verifique...") + texto);
                }
            };
            ds.fieldByName("VALOR").onSetText = grava_valor_celula;
            ds.fieldByName("OCORRENCIA_TITULO").onSetText = [this](db::Field&, const QString& texto) {
                // The leading zero turns an empty cell into 0, which clears the type; "12" becomes
                // "012", still 12 in base ten, and letters fail to convert and also give 0.
                escolheTipo((QStringLiteral("0") + texto.trimmed()).toInt());
            };
            ds.fieldByName("OBSERVACAO").onSetText = [](db::Field& f, const QString& texto) {
                // Keeps the same limit of 80 characters and the same upper case as the title's own
                // note.
                f.setAsString(texto.toUpper().left(80));
            };
        };

        auto* botoes = new QHBoxLayout;
        btngravar_ = botao_janela(this, "btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        btnexcluir_ = botao_janela(this, "btnexcluir", QStringLiteral("Excluir"), [this] { btnexcluirClick(); });
        botoes->addStretch();
        botoes->addWidget(btngravar_);
        botoes->addWidget(btnexcluir_);
        // Leaves without saving; the changes held in memory are discarded by fecha when the window
        // is destroyed.
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        // The key obeys the button's state, so a locked title or a missing right stops it too.
        // Focus moves first, taking it from the note or the grid before the save runs.
        defineTecla(Qt::Key_F10, [this] {
            if (btngravar_->isEnabled()) {
                btngravar_->setFocus();
                btngravarClick();
            }
        });
        defineTecla(Qt::Key_F4, [this] { consultaTipo(); });
        // Opens the register of types only from the type column; restaura is needed afterwards
        // because the other screen may change the shared caption and rights.
        defineTecla(Qt::Key_F3, [this] {
            if (colunaAtual() == modelo_->colunaDoCampo("OCORRENCIA_TITULO")) {
                abreTela(QStringLiteral("frmcad_ocorrencia_titulo"), this);
                restaura();
            }
        });
        defineTecla(Qt::Key_F2, [this] {
            trata_tecla_cadastro(Qt::Key_F2, 0, this, titulo_);
            restaura();
        });
        defineTecla(Qt::Key_H, [this] {
            trata_tecla_cadastro(Qt::Key_H, 2, this, titulo_);
            restaura();
        }, Qt::ControlModifier);
    }

    // Gives -1 when the grid has no current cell, so the comparisons with a real column fail.
    int colunaAtual() const {
        const QModelIndex i = dbocorrencia_->currentIndex();
        return i.isValid() ? i.column() : -1;
    }

    // Back from a child window: this window's caption, and the receivables screen's rights.
    void restaura() {
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaReceber);
    }

    // Looks a type up within the current company and returns false if it is not there. The left
    // join keeps types without a situation, whose `situacao` then comes back null. `descricao`
    // must not be null, and whoever passes `situacao` must pass `desc_situacao` as well, as both
    // are written together.
    bool le_tipo(int codigo, QString* descricao, db::Value* situacao = nullptr, QString* desc_situacao = nullptr) {
        db::Statement st(dm->Firebird,
                         "SELECT O.DESCRICAO, O.SITUACAO_TITULO, S.DESCRICAO FROM CAD_OCORRENCIA_TITULO O "
                         "LEFT JOIN CAD_SITUACAO_TITULO S ON S.EMPRESA = O.EMPRESA AND S.CADASTRO = O.SITUACAO_TITULO "
                         "WHERE O.EMPRESA = :EMPRESA AND O.CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        if (!st.next()) {
            return false;
        }
        *descricao = st.field(0).asString();
        if (situacao) {
            *situacao = st.field(1);
            *desc_situacao = st.field(2).asString();
        }
        return true;
    }

    // Sets code and description together, or clears both for zero or an unknown code, so the row
    // never shows the description of another type. The row must already be in edit or insert.
    void escolheTipo(int codigo) {
        QString descricao;
        if (codigo > 0 && le_tipo(codigo, &descricao)) {
            ocorrencias_.fieldByName("OCORRENCIA_TITULO").setValue(db::Value(codigo));
            ocorrencias_.fieldByName("DESCRICAO_OCORRENCIA_TITULO").setAsString(descricao);
        } else {
            ocorrencias_.fieldByName("OCORRENCIA_TITULO").clear();
            ocorrencias_.fieldByName("DESCRICAO_OCORRENCIA_TITULO").clear();
        }
    }

    // The search window talks through globals: it gets the current description in texto_retorno
    // and answers in codigo_retorno.
    void consultaTipo() {
        if (colunaAtual() != modelo_->colunaDoCampo("OCORRENCIA_TITULO") || !btngravar_->isEnabled()) {
            return;
        }
        texto_retorno = ocorrencias_.fieldByName("DESCRICAO_OCORRENCIA_TITULO").asString();
        // Zeroed first so that leaving the search without a choice keeps the type the row had,
        // instead of taking a code left by an earlier search.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_ocorrencia_titulo"), this);
        restaura();
        if (codigo_retorno != 0) {
            if (!editando(ocorrencias_)) {
                ocorrencias_.edit();
            }
            escolheTipo(codigo_retorno);
        }
    }

    // Loads the key before opening, since the selects depend on it, then records the starting
    // amounts before anything can recalculate them. "Gravar" is enabled only after the title is
    // found and seen to be free.
    void FormShow() {
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaReceber);
        define_chave_titulo(provTitulo_, true);
        define_chave_titulo(provOcorrencias_);
        titulo_.open();
        ocorrencias_.open();
        grade_->numeraPor("SEQ");
        ocorrencias_.addAggregate("TOTAL_DESPESA", "SUM(VALOR)");
        // The expenses and balance as read are the fixed base of recalcula. The balance falls back
        // to SALDO when SALDO_LIQUIDO is null, as the update in the save does.
        despesaLida_ = arredonda_valor(titulo_.fieldByName("VALOR_DESPESA").asFloat());
        liquidoLido_ = arredonda_valor(titulo_.fieldByName("SALDO_LIQUIDO").isNull() ? titulo_.fieldByName("SALDO").asFloat()
                                                                                    : titulo_.fieldByName("SALDO_LIQUIDO").asFloat());
        mostraTitulo();
        // A row with a null EMPRESA counts as no title, the same as no row at all.
        if (titulo_.isEmpty() || titulo_.fieldByName("EMPRESA").isNull()) {
            bloqueia();
            return;
        }
        // A title taken by a renegotiation or a closing is owed there: its expenses stay as they are.
        if (titulo_.fieldByName("NUMERO_RENEGOCIACAO_TITULO").asInteger() > 0 ||
            titulo_.fieldByName("NUMERO_FECHAMENTO_RECEBER").asInteger() > 0) {
            mostra_mensagem(titulo_.fieldByName("NUMERO_RENEGOCIACAO_TITULO").asInteger() > 0
                                ? QStringLiteral("O Título do Cliente encontra-se Vinculado na Renegociação do Título. "
                                                 "Impossível Registrar Ocorrências. Verifique...")
                                : QStringLiteral("O Título do Cliente encontra-se Vinculado no Fechamento do Contas a "
                                                 "Receber. Impossível Registrar Ocorrências. Verifique..."));
            bloqueia();
            return;
        }
        // From here on the button's enabled state doubles as the editing permission:
        // gravaObservacao, consultaTipo and F10 all test it.
        btngravar_->setEnabled(permite_gravar_tela);
        novaLinha();
    }

    // Leaves the title and its occurrences readable, but closes each way of changing them:
    // buttons, note, cell editing and new rows.
    void bloqueia() {
        btngravar_->setEnabled(false);
        btnexcluir_->setEnabled(false);
        edtobservacao_->setReadOnly(true);
        dbocorrencia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade_->podeIncluir = [] { return false; };
    }

    // Cancels an unfinished row before appending, so that at most one blank row is pending, and
    // starts at the date because the sequence is already filled.
    void novaLinha() {
        ocorrencias_.cancel();
        dbocorrencia_->setFocus();
        ocorrencias_.append();
        grade_->vaiParaColuna(modelo_->colunaDoCampo("DATA"));
    }

    // Copies the note into the title without posting it; btngravarClick posts what is left in
    // edit. Unchanged text returns early, so merely passing through the box does not mark the
    // title as changed.
    void gravaObservacao() {
        if (!btngravar_->isEnabled() || titulo_.isEmpty()) {
            return;
        }
        const QString texto = edtobservacao_->text().toUpper();
        if (texto == titulo_.fieldByName("OBSERVACAO").asString()) {
            return;
        }
        if (!editando(titulo_)) {
            titulo_.edit();
        }
        titulo_.fieldByName("OBSERVACAO").setAsString(texto);
        edtobservacao_->setText(texto);
    }

    // The aggregate is null when there are no rows; zero then takes the expenses off the title
    // once its last occurrence is deleted.
    double somaDespesas() {
        const db::Value v = ocorrencias_.aggregateByName("TOTAL_DESPESA").value();
        return v.isNull() ? 0.0 : arredonda_valor(v.asDouble());
    }

    // Starts again from the amounts read, never from the last result, so repeated calls do not add
    // up. With 100.00 owed and 10.00 of expenses read, a sum of 25.00 gives 115.00, and a later
    // sum of 30.00 gives 120.00, not 145.00. This is the balance on screen; the save works it out
    // again over the stored row.
    void recalcula() {
        if (titulo_.isEmpty()) {
            return;
        }
        const double despesa = somaDespesas();
        const double liquido = arredonda_valor(liquidoLido_ + despesa - despesaLida_);
        if (!editando(titulo_)) {
            titulo_.edit();
        }
        titulo_.fieldByName("VALOR_DESPESA").setValue(db::Value(despesa));
        titulo_.fieldByName("SALDO_LIQUIDO").setValue(db::Value(liquido));
        // Expenses cut from 50.00 to 10.00 on a balance of 20.00 leave -20.00 net, which is kept
        // in SALDO_LIQUIDO and shown as zero in SALDO.
        titulo_.fieldByName("SALDO").setValue(db::Value(std::max(0.0, liquido)));
        titulo_.post();
        mostraTitulo();
    }

    void mostraTitulo() {
        const auto poe = [this](const char* caixa, const QString& texto) { caixas_[caixa]->setText(texto); };
        const auto valor = [](double v) { return ui::formataNumero(v, QStringLiteral(",0.00")); };
        const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
        const auto campo = [this](const char* nome) { return titulo_.fieldByName(nome).asString(); };
        poe("edtdocumento", campo("DOCUMENTO"));
        poe("edtnumero_documento", campo("NUMERO_DOCUMENTO"));
        poe("edtserie", campo("SERIE"));
        poe("edtparcela", campo("PARCELA"));
        poe("edtemissao", data(titulo_.fieldByName("EMISSAO").asDate()));
        poe("edtvencimento", data(titulo_.fieldByName("VENCIMENTO").asDate()));
        poe("edtvalor", valor(titulo_.fieldByName("VALOR").asFloat()));
        poe("edtvalor_despesa", valor(titulo_.fieldByName("VALOR_DESPESA").asFloat()));
        poe("edtreferencia", campo("REFERENCIA"));
        poe("edtsituacao_titulo", campo("SITUACAO_TITULO"));
        poe("edtdescricao_situacao_titulo", campo("DESCRICAO_SITUACAO_TITULO"));
        poe("edtplano_contas", campo("PLANO_CONTAS"));
        poe("edtcentro_custo", campo("CENTRO_CUSTO"));
        poe("edtinstrucao_cobranca", campo("INSTRUCAO_COBRANCA"));
        poe("edtvendedor", campo("VENDEDOR"));
        poe("edtnome_vendedor", campo("NOME_VENDEDOR"));
        // Overwrites the box with the dataset's note, so typed text survives a refresh only once
        // gravaObservacao has stored it.
        edtobservacao_->setText(campo("OBSERVACAO"));
        // Interest is worked out for the session's payment date and only shown; it is not written
        // to the title.
        const JurosTitulo j = calcula_juros_titulo(
            titulo_.fieldByName("SALDO").asFloat(), titulo_.fieldByName("VENCIMENTO").asDate(),
            titulo_.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate(), data_pagamento, valor_juros_calculado,
            dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger());
        poe("edtdias_atrazo", j.dias_atrazo >= 1 ? QString::number(j.dias_atrazo) : QString());
        poe("edtjuros_atual", valor(j.juros_atual));
        poe("edtsaldo_atual", valor(j.saldo_atual));
        const bool juros = j.juros_atual > 0;
        for (const char* nome : {"edtdias_atrazo", "edtjuros_atual", "edtsaldo_atual"}) {
            for (QWidget* w : {static_cast<QWidget*>(caixas_[nome]), static_cast<QWidget*>(rotulos_[nome])}) {
                QFont f = w->font();
                // The current balance is bold in every case, the days and the interest only when
                // interest is due; the red colour applies to all three.
                f.setBold(juros || std::string(nome) == "edtsaldo_atual");
                w->setFont(f);
                w->setStyleSheet(juros ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
            }
        }
    }

    void btnexcluirClick() {
        // Drops the row being entered, so the deletion falls on a posted occurrence and the empty
        // test does not count a blank one.
        ocorrencias_.cancel();
        if (ocorrencias_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Não Existem Ocorrências do Título a serem Excluídos. Verifique..."));
            novaLinha();
            return;
        }
        if (mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir a Ocorrência ") +
                               ocorrencias_.fieldByName("DESCRICAO_OCORRENCIA_TITULO").asString() +
                               QStringLiteral(" do Título ?"))) {
            // Removes the row in memory only, and afterDelete recalculates the title; the stored
            // row goes when "Gravar" runs.
            ocorrencias_.deleteRecord();
        }
        dbocorrencia_->setFocus();
    }

    // Changes the title in memory. The description serves the screen and the questions; the
    // title's update writes only the code.
    void situacao(const db::Value& codigo, const QString& descricao) {
        if (!editando(titulo_)) {
            titulo_.edit();
        }
        titulo_.fieldByName("SITUACAO_TITULO").setValue(codigo);
        titulo_.fieldByName("DESCRICAO_SITUACAO_TITULO").setAsString(descricao);
        titulo_.post();
    }

    void perguntaRetirar() {
        if (mostra_confirmacao(QStringLiteral("Desejas Retirar a Situação do Título ") +
                               titulo_.fieldByName("DESCRICAO_SITUACAO_TITULO").asString() + QStringLiteral(" ?"))) {
            // A null code stores no situation at all, which btngravarClick reads as zero.
            situacao(db::Value(), QString());
        }
    }

    // Takes the note, settles the situation and posts the title before looking at the change
    // counts, since each of these steps may create the change to be saved.
    void btngravarClick() {
        gravaObservacao();
        // Only posted occurrences count: the blank row left by novaLinha must not be taken for the
        // last one.
        ocorrencias_.cancel();
        // The last occurrence alone decides which situation is proposed for the title.
        ocorrencias_.last();
        const bool comSituacao = titulo_.fieldByName("SITUACAO_TITULO").asInteger() > 0;
        if (ocorrencias_.isEmpty()) {
            if (comSituacao) {
                perguntaRetirar();
            }
        } else {
            QString descricao, descSituacao;
            db::Value tipoSituacao;
            if (le_tipo(ocorrencias_.fieldByName("OCORRENCIA_TITULO").asInteger(), &descricao, &tipoSituacao,
                        &descSituacao)) {
                // A null or zero situation means the type has none. For a title in situation 3, a
                // last type without one asks to remove it, a type with 5 asks to change it, and a
                // type with 3 asks nothing. Answering no keeps the title's situation, and the save
                // goes on.
                const bool tipoCom = !tipoSituacao.isNull() && tipoSituacao.asInteger() > 0;
                if (comSituacao && !tipoCom) {
                    perguntaRetirar();
                } else if (tipoCom && titulo_.fieldByName("SITUACAO_TITULO").asInteger() != tipoSituacao.asInteger()) {
                    if (mostra_confirmacao(QStringLiteral("Desejas Alterar a Situação do Título p/ ") + descSituacao +
                                           QStringLiteral(" ?"))) {
                        situacao(tipoSituacao, descSituacao);
                    }
                }
            }
        }
        // The note may have left the title in edit; without this post its change would miss the
        // count below.
        if (editando(titulo_)) {
            titulo_.post();
        }
        if (titulo_.changeCount() > 0 || ocorrencias_.changeCount() > 0) {
            try {
                // Both datasets go in one save with a single attempt, the occurrences before the
                // title whose update may refuse.
                salva_alteracoes(dm->Firebird, {&ocorrencias_, &titulo_}, RepeticaoGravacao{.tentativas = 1});
            } catch (const TituloVinculado&) {
                mostra_mensagem(QStringLiteral("O Título do Cliente foi Vinculado a uma Renegociação ou a um Fechamento "
                                               "enquanto esta Tela estava Aberta. Nada foi Gravado. Verifique..."));
            }
        }
        // Reached also with nothing to save and after the refusal message; another exception from
        // the save skips it and leaves the window open.
        accept();
    }

    // Ends any open edit, then drops posted but unsaved changes, then closes. The active test
    // covers a window whose FormShow never ran.
    void fecha() {
        for (db::ClientDataSet* ds : {&ocorrencias_, &titulo_}) {
            if (ds->active()) {
                ds->cancel();
                if (ds->changeCount() > 0) {
                    ds->cancelUpdates();
                }
                ds->close();
            }
        }
        // History built for audited rows but still pending belongs to this window and must not
        // stay behind for a later save.
        descarta_historico_pendente();
    }

    // Declared before the datasets that point to them, so they are destroyed after them.
    db::Provider provTitulo_;
    db::Provider provOcorrencias_;
    db::ClientDataSet titulo_;
    db::ClientDataSet ocorrencias_;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* grade_ = nullptr;
    QTableView* dbocorrencia_ = nullptr;
    QLineEdit* edtobservacao_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    // Keyed by widget name. mostraTitulo indexes with [], which yields a null pointer for a name
    // monta did not create, so names must match in both.
    std::map<std::string, QLineEdit*> caixas_;
    std::map<std::string, QLabel*> rotulos_;
    double despesaLida_ = 0;
    double liquidoLido_ = 0;
};

}  // namespace
}  // namespace ocorrencias

// Must run before the window can be opened by name; each opening builds a new window, owned by the
// caller.
void registra_tela_ocorrencia_titulo() {
    using namespace ocorrencias;
    registerScreen(kTela, QStringLiteral("Ocorrência do Título do Cliente"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_contas_receber_ocorrencia_titulo>(pai);
    });
}

}  // namespace zx::receber
