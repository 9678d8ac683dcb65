#include "printing/janela_etiquetas.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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

void JanelaEtiquetas::criaLista() {
    tbtemp_.createDataSet();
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
    connect(btnlimpar_, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
    btnSair_ = new QPushButton(QStringLiteral("Sair"), this);
    btnSair_->setObjectName(QStringLiteral("btnSair"));
    btnSair_->setAutoDefault(false);
    connect(btnSair_, &QPushButton::clicked, this, &QDialog::reject);
    botoes_->addWidget(btnlimpar_);
    botoes_->addWidget(btnSair_);
}

void JanelaEtiquetas::defineColunas(std::vector<ui::ColunaGrade> colunas, int quantidade,
                                    std::set<int> pulam) {
    modelo_->defineColunas(std::move(colunas));
    quantidade_ = quantidade;
    teclas_->saltoColuna = [pulam = std::move(pulam), total = modelo_->columnCount()](int c) {
        return pulam.count(c) > 0 && c + 1 < total ? c + 1 : c;
    };
}

bool JanelaEtiquetas::tecla(int k, Qt::KeyboardModifiers mods) {
    if (teclaGrade(k, mods)) {
        return true;
    }
    const QModelIndex atual = grade_->currentIndex();
    if (k == Qt::Key_Left && mods == Qt::NoModifier && atual.isValid() && atual.column() == quantidade_) {
        vaiParaColuna(0);
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier && atual.isValid() &&
        enterImprime(atual)) {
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
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{conferindo_};
    if (!confereLinha()) {
        tbtemp_.deleteRecord();
    }
}

void JanelaEtiquetas::postaPendente() {
    if (tbtemp_.state() == db::ClientDataSet::State::Insert && !modelo_->linhaNovaAlterada()) {
        tbtemp_.cancel();
    } else if (tbtemp_.state() != db::ClientDataSet::State::Browse) {
        tbtemp_.post();
    }
    ui::FonteDados::avisaMudanca(tbtemp_);
}

void JanelaEtiquetas::percorreLista(const std::function<void()>& porLinha) {
    {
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

void AguardeEtiquetas::termina() {
    if (aberta_) {
        aberta_ = false;
        finaliza_barra_progresso();
    }
}

}  // namespace zx::printing
