/*
 * Runs a window where the user fills a grid with items and prints labels for them. The rows live
 * in the dataset tbtemp_, shared by the grid's model, the key handling and the printing steps. The
 * set-up has an order: campo and campoEtiquetas declare the fields, criaLista creates the dataset,
 * the model and the keys, and defineColunas needs those. Each post comes back through afterPost to
 * depoisGravar, which drops a row that fails the window's rule. For printing, iniciaEmissao
 * settles the open row and asks for confirmation, escolheDestino asks for the destination and
 * percorreLista walks the rows.
 */
#include "printing/janela_etiquetas.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

namespace zx::printing {

JanelaEtiquetas::JanelaEtiquetas(QWidget* pai, const char* nome, const QString& titulo,
                                 const char* grade)
    : ui::Janela(pai) {
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    titulo_tela_atual = titulo;
    carrega_dados_sessao();
    corpo_ = new QVBoxLayout(this);
    grade_ = new QTableView(this);
    grade_->setObjectName(QString::fromLatin1(grade));
    grade_->setMinimumSize(760, 320);
    corpo_->addWidget(grade_, 1);
    botoes_ = new QHBoxLayout;
    botoes_->addStretch();
    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); });
    corpo_->addLayout(botoes_);
    defineTecla(Qt::Key_F2, [this] {
        abreTela(QStringLiteral("frmcons_produto_individual"), this);
        restaura_tela(dm->Firebird, *this);
    });
    exige_privilegio_tela(dm->Firebird, *this, [this] {
        prepara();
        grade_->setFocus();
    });
}

JanelaEtiquetas::~JanelaEtiquetas() {
    hide();
}

QPushButton* JanelaEtiquetas::botao(const char* nome, const QString& legenda,
                                    std::function<void()> acao) {
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(QString::fromLatin1(nome));
    // An auto-default button in a dialog can be pressed by Enter, a key the grid needs for itself.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [acao = std::move(acao)] { executa(acao); });
    // "Limpar" and "Sair" close the row whatever the window adds.
    if (btnlimpar_) {
        botoes_->insertWidget(botoes_->indexOf(btnlimpar_), b);
    } else {
        botoes_->addWidget(b);
    }
    return b;
}

void JanelaEtiquetas::campo(const char* nome, db::ColumnInfo::Type tipo, int tamanho) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    tbtemp_.addFieldDef(f);
}

void JanelaEtiquetas::campoEtiquetas() {
    campo("QUANTIDADE", db::ColumnInfo::Type::Integer);
    etiquetas_ = true;
}

void JanelaEtiquetas::criaLista() {
    if (etiquetas_) {
        tbtemp_.onNewRecord = [](db::ClientDataSet& d) { d.fieldByName("QUANTIDADE").setValue(1); };
    }
    tbtemp_.createDataSet();
    if (etiquetas_) {
        tbtemp_.fieldByName("QUANTIDADE").onSetText = [](db::Field& f, const QString& t) {
            bool ok = false;
            // The zero in front turns an empty text into 0 and leaves a number as it is: "12"
            // becomes "012", still 12. "-3" becomes "0-3", which is no number, and like letters or
            // a value too big for an int it ends as 0.
            const int n = (QStringLiteral("0") + t.trimmed()).toInt(&ok);
            f.setValue(ok ? n : 0);
        };
    }
    tbtemp_.afterPost = [this](db::ClientDataSet&) { depoisGravar(); };
    modelo_ = new ui::ModeloGrade(tbtemp_, grade_);
    ui::ligaGrade(grade_, modelo_);
    teclas_ = new ui::GradeItens(grade_, modelo_);
    // Entering the grid: an empty list starts its first row; otherwise the cursor goes to the
    // first column.
    teclas_->novaLinhaAoEntrar = false;
    teclas_->aoEntrar = [this] {
        if (tbtemp_.isEmpty() && tbtemp_.state() == db::ClientDataSet::State::Browse) {
            teclas_->novaLinha();
        } else {
            vaiParaColuna(0);
        }
    };
    teclas_->linhaIntocada = [this] { return !modelo_->linhaNovaAlterada(); };
    teclas_->confirmaExclusao = [this] {
        return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir ") + itemExclusao() +
                                  QStringLiteral(" da Emissão das Etiquetas ?"));
    };
    teclas_->tecla = [this](int k, Qt::KeyboardModifiers mods) { return tecla(k, mods); };
    btnlimpar_ = new QPushButton(QStringLiteral("Limpar"), this);
    btnlimpar_->setObjectName(QStringLiteral("btnlimpar"));
    btnlimpar_->setAutoDefault(false);
    connect(btnlimpar_, &QPushButton::clicked, this,
            [this] { executa([this] { btnlimparClick(); }); });
    btnSair_ = new QPushButton(QStringLiteral("Sair"), this);
    btnSair_->setObjectName(QStringLiteral("btnSair"));
    btnSair_->setAutoDefault(false);
    // reject is virtual, so this reaches JanelaEtiquetas::reject, which cancels the open row
    // before closing.
    connect(btnSair_, &QPushButton::clicked, this, &QDialog::reject);
    botoes_->addWidget(btnlimpar_);
    botoes_->addWidget(btnSair_);
}

void JanelaEtiquetas::defineColunas(std::vector<ui::ColunaGrade> colunas, int quantidade,
                                    std::set<int> pulam) {
    modelo_->defineColunas(std::move(colunas));
    quantidade_ = quantidade;
    // The column count is taken after the model has its columns. A column in `pulam` sends the
    // cursor one to the right: with 1 in the set and three columns, 1 becomes 2. The last column
    // is not skipped, as nothing follows it.
    teclas_->saltoColuna = [pulam = std::move(pulam), total = modelo_->columnCount()](int c) {
        return pulam.count(c) > 0 && c + 1 < total ? c + 1 : c;
    };
}

void JanelaEtiquetas::defineRegraLinha(RegraLinha regra) {
    regra_ = std::move(regra);
}

QToolButton* JanelaEtiquetas::defineConsulta(const char* nome, const QString& dica,
                                             std::function<void()> consulta,
                                             const QString& cadastro,
                                             std::function<void()> antes_cadastro) {
    consulta_ = std::move(consulta);
    cadastro_ = cadastro;
    antesCadastro_ = std::move(antes_cadastro);
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(dica);
    connect(b, &QToolButton::clicked, this, [this] {
        executa([this] {
            if (grade_->currentIndex().column() == 0) {
                consulta_();
            }
        });
    });
    return b;
}

// Answers true when it used the key: F4 opens the lookup and F3 the register screen, both in
// column 0 only. Without a lookup, or with a modifier held, the key is left for the rest of tecla.
bool JanelaEtiquetas::teclaConsulta(int k, Qt::KeyboardModifiers mods) {
    if (!consulta_ || mods != Qt::NoModifier || grade_->currentIndex().column() != 0) {
        return false;
    }
    if (k == Qt::Key_F4) {
        consulta_();
        return true;
    }
    if (k == Qt::Key_F3) {
        if (antesCadastro_) {
            antesCadastro_();
        }
        abreTela(cadastro_, this);
        restaura_tela(dm->Firebird, *this);
        return true;
    }
    return false;
}

// Talks to the lookup screen through globals: texto_retorno takes the cell's text there and
// codigo_retorno brings the chosen code back. The code is zeroed first because 0 means nothing was
// chosen, and an old value would pass for a choice. On true the row is open for the caller to
// fill.
bool JanelaEtiquetas::abreConsulta(const QString& tela, const char* campo) {
    texto_retorno = tbtemp_.fieldByName(campo).asString();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    abreTela(tela, this);
    titulo_tela_atual = windowTitle();
    if (codigo_retorno == 0) {
        return false;
    }
    editaLinha();
    return true;
}

// A row already being inserted or edited stays as it is; an empty list gets a new row, having none
// to edit.
void JanelaEtiquetas::editaLinha() {
    if (tbtemp_.state() == db::ClientDataSet::State::Browse) {
        if (tbtemp_.isEmpty()) {
            tbtemp_.append();
        } else {
            tbtemp_.edit();
        }
    }
}

void JanelaEtiquetas::limpaCampos(std::initializer_list<const char*> campos) {
    for (const char* c : campos) {
        tbtemp_.fieldByName(c).clear();
    }
}

bool JanelaEtiquetas::iniciaEmissao(const QString& vazia, const QString& pergunta) {
    // Posting comes first because it can remove the row through depoisGravar, so the test for an
    // empty list sees the result of that check. cancel then drops whatever is still open.
    postaPendente();
    tbtemp_.cancel();
    if (tbtemp_.isEmpty()) {
        mostra_mensagem(vazia);
        btnlimparClick();
        return false;
    }
    if (!mostra_confirmacao(pergunta)) {
        return false;
    }
    const bool escolhido = seleciona_modelo_etiqueta(this);
    titulo_tela_atual = windowTitle();
    return escolhido;
}

int JanelaEtiquetas::escolheDestino() {
    mostra_destino(this, [](TfrmDestino& d) {
        d.cbdos->setChecked(false);
        d.cbdos->setEnabled(false);
    });
    titulo_tela_atual = windowTitle();
    return contador_linhas_impressao;
}

// Tells whether the posted row may stay; without a rule it does. A code missing from the rule's
// table fails silently, while an empty text or a quantity below 1 shows the rule's message first.
bool JanelaEtiquetas::confereLinha() {
    if (!regra_) {
        return true;
    }
    const RegraLinha& r = *regra_;
    // The table comes from the window's own constant, never from typed text.
    std::string sql = "SELECT CADASTRO FROM ";
    sql += r.tabela;
    sql += r.da_empresa ? "\nWHERE EMPRESA = :EMPRESA\nAND CADASTRO = :CADASTRO"
                        : " WHERE CADASTRO = :CADASTRO";
    db::Statement st(dm->Firebird, sql);
    if (r.da_empresa) {
        st.param("EMPRESA") = empresa_atual;
    }
    st.param("CADASTRO") = tbtemp_.fieldByName(r.codigo).asInteger();
    st.execute();
    if (!st.next()) {
        return false;
    }
    if (tbtemp_.fieldByName(r.texto).asString().trimmed().isEmpty()) {
        mostra_mensagem(r.sem_texto);
        return false;
    }
    if (tbtemp_.fieldByName("QUANTIDADE").asInteger() < 1) {
        mostra_mensagem(r.sem_etiquetas);
        return false;
    }
    return true;
}

bool JanelaEtiquetas::tecla(int k, Qt::KeyboardModifiers mods) {
    if (teclaConsulta(k, mods)) {
        return true;
    }
    const QModelIndex atual = grade_->currentIndex();
    if (k == Qt::Key_Left && mods == Qt::NoModifier && atual.isValid() &&
        atual.column() == quantidade_) {
        vaiParaColuna(0);
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier && atual.isValid() &&
        enterImprime(atual)) {
        // The row still being inserted is dropped, so going on to print leaves no unfinished row
        // in the list.
        if (tbtemp_.state() == db::ClientDataSet::State::Insert) {
            tbtemp_.cancel();
        }
        btnimprimir_->setFocus();
        return true;
    }
    return false;
}

void JanelaEtiquetas::depoisGravar() {
    // Removing the row posts nothing, but a check's own edits would come back here.
    if (conferindo_) {
        return;
    }
    conferindo_ = true;
    // Clears the flag on every way out, an exception included; left set, it would switch the check
    // off for all later posts.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{conferindo_};
    if (!confereLinha()) {
        tbtemp_.deleteRecord();
    }
}

void JanelaEtiquetas::postaPendente() {
    // An inserted row with nothing changed is cancelled, since posting it would send it through
    // the check and could bring up a message about a row nobody filled in.
    if (tbtemp_.state() == db::ClientDataSet::State::Insert && !modelo_->linhaNovaAlterada()) {
        tbtemp_.cancel();
    } else if (tbtemp_.state() != db::ClientDataSet::State::Browse) {
        tbtemp_.post();
    }
    ui::FonteDados::avisaMudanca(tbtemp_);
}

void JanelaEtiquetas::percorreLista(const std::function<void()>& porLinha) {
    {
        // Holds the grid's notices back while the cursor walks the rows; the inner braces end this
        // before avisaMudanca reports the change. porLinha works on the current row and must not
        // move the cursor, or rows would be skipped or repeated.
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            porLinha();
        }
        tbtemp_.first();
    }
    ui::FonteDados::avisaMudanca(tbtemp_);
}

void JanelaEtiquetas::vaiParaColuna(int coluna) {
    teclas_->vaiParaColuna(coluna);
}

void JanelaEtiquetas::btnlimparClick() {
    ui::FonteDados::esvazia(tbtemp_);
    grade_->setFocus();
}

void JanelaEtiquetas::reject() {
    tbtemp_.cancel();
    ui::Janela::reject();
}

AguardeEtiquetas::AguardeEtiquetas(const QString& texto) {
    inicia_barra_progresso(0, texto);
}

AguardeEtiquetas::~AguardeEtiquetas() {
    termina();
}

// Closes the bar once: after an early call the destructor finds aberta_ false and does nothing.
void AguardeEtiquetas::termina() {
    if (aberta_) {
        aberta_ = false;
        finaliza_barra_progresso();
    }
}

}  // namespace zx::printing
