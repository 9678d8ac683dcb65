#include "forms/consulta.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/statement.h"
#include "platform/ui/formulario.h"
#include "platform/ui/modelo_grade.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::forms {
namespace {

// Rows of inactive entries are written in red.
class ModeloConsulta : public ui::ModeloGrade {
public:
    ModeloConsulta(db::ClientDataSet& ds, QObject* pai, int colunaInativo)
        : ui::ModeloGrade(ds, pai), inativo_(colunaInativo) {}

    QVariant data(const QModelIndex& i, int papel) const override {
        if (papel == Qt::ForegroundRole && inativo_ >= 0) {
            const bool vermelho = ui::ModeloGrade::data(index(i.row(), inativo_), Qt::DisplayRole)
                                      .toString() == QLatin1String("2");
            return QColor(vermelho ? Qt::red : Qt::black);
        }
        return ui::ModeloGrade::data(i, papel);
    }

private:
    int inativo_;
};

bool letraOuDigito(QChar c) {
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

}  // namespace

JanelaConsulta::JanelaConsulta(DeclaracaoConsulta declaracao, QWidget* parent)
    : ui::Janela(parent), d_(std::move(declaracao)) {
    setObjectName(d_.tela);
    setWindowTitle(d_.titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    titulo_tela_atual = windowTitle();
    minimo_registros_consulta = d_.minimo_registros;

    if (d_.em_memoria) {
        for (auto [nome, tipo, tamanho] :
             {std::tuple{"CADASTRO", db::ColumnInfo::Type::Integer, 0},
              std::tuple{"DESCRICAO", db::ColumnInfo::Type::String, 150},
              std::tuple{"INATIVO", db::ColumnInfo::Type::String, 1},
              std::tuple{"DETALHAMENTO", db::ColumnInfo::Type::Blob, 0}}) {
            db::FieldDef f;
            f.name = nome;
            f.type = tipo;
            f.size = tamanho;
            cds_.addFieldDef(f);
        }
        cds_.createDataSet();
    } else {
        // Which database: decided once, when the window is made.
        const bool caixa = d_.frente_caixa && origem_dados == QLatin1String("Frente Caixa") && dm_frente_caixa;
        provider_ = std::make_unique<db::Provider>(caixa ? dm_frente_caixa->Firebird : dm->Firebird, d_.tabela);
        cds_.setProvider(provider_.get());
        cds_.setPacketRecords(30);
        cds_.setFetchOnDemand(false);
    }
    cds_.afterScroll = [this](db::ClientDataSet&) { cdsAfterScroll(); };

    dbconsulta_ = new QTableView(this);
    dbconsulta_->setObjectName(QStringLiteral("dbconsulta"));
    dbconsulta_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbconsulta_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbconsulta_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbconsulta_->verticalHeader()->hide();
    dbconsulta_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: black; color: white; }"));
    std::vector<ui::ColunaGrade> colunas{{"CADASTRO", d_.titulo_codigo, {}, true},
                                         {d_.campo_descricao, d_.titulo_descricao, {}, true}};
    if (d_.tem_inativo) {
        colunas.push_back({"INATIVO", QStringLiteral("Inativo"), {}, true});
    }
    for (const auto& c : d_.colunas) {
        colunas.push_back({c.campo, c.titulo, c.formato, true});
    }
    modelo_ = new ModeloConsulta(cds_, this, d_.tem_inativo ? 2 : -1);
    if (cds_.active()) {
        modelo_->defineColunas(colunas);
    } else {
        cds_.afterOpen = [this, colunas](db::ClientDataSet&) { modelo_->defineColunas(colunas); };
    }
    ui::ligaGrade(dbconsulta_, modelo_);
    dbconsulta_->setColumnWidth(0, 55);
    dbconsulta_->setColumnWidth(1, 425);
    if (d_.tem_inativo) {
        dbconsulta_->setColumnHidden(2, true);
    }
    for (std::size_t i = 0; i < d_.colunas.size(); ++i) {
        dbconsulta_->setColumnWidth(static_cast<int>(i) + (d_.tem_inativo ? 3 : 2), d_.colunas[i].largura);
    }
    dbconsulta_->setMinimumSize(520, 300);
    connect(dbconsulta_, &QTableView::doubleClicked, this, [this] { executa([this] { btnselecionarClick(); }); });

    cbdescricao_ = new QCheckBox(d_.rotulo_pesquisa, this);
    cbdescricao_->setObjectName(QStringLiteral("cbdescricao"));
    cbdescricao_->setChecked(true);
    cbinativo_ = new QCheckBox(QStringLiteral("Listar os Inativos ( F12 )"), this);
    cbinativo_->setObjectName(QStringLiteral("cbinativo"));
    cbinativo_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    connect(cbdescricao_, &QCheckBox::clicked, this, [this] { dbconsulta_->setFocus(); });
    connect(cbinativo_, &QCheckBox::clicked, this, [this] { executa([this] { cbinativoClick(); }); });

    btnnovo_ = new QPushButton(QStringLiteral("Novo"), this);
    btnnovo_->setObjectName(QStringLiteral("btnnovo"));
    btnselecionar_ = new QPushButton(QStringLiteral("Selecionar"), this);
    btnselecionar_->setObjectName(QStringLiteral("btnselecionar"));
    btnSair_ = new QPushButton(QStringLiteral("Sair"), this);
    btnSair_->setObjectName(QStringLiteral("btnSair"));
    for (auto* b : {btnnovo_, btnselecionar_, btnSair_}) {
        b->setAutoDefault(false);
    }
    connect(btnnovo_, &QPushButton::clicked, this, [this] { btnnovoClick(); });
    connect(btnselecionar_, &QPushButton::clicked, this, [this] { executa([this] { btnselecionarClick(); }); });
    connect(btnSair_, &QPushButton::clicked, this, [this] { btnSairClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbconsulta_);
    if (d_.em_memoria) {
        medetalhamento_ = new QPlainTextEdit(this);
        medetalhamento_->setObjectName(QStringLiteral("medetalhamento"));
        medetalhamento_->setReadOnly(true);
        medetalhamento_->setFocusPolicy(Qt::NoFocus);
        medetalhamento_->setFixedHeight(80);
        ui::ligaMemo(medetalhamento_, cds_, "DETALHAMENTO");
        layout->addWidget(medetalhamento_);
    }
    auto* linha = new QHBoxLayout;
    linha->addWidget(cbdescricao_);
    linha->addWidget(cbinativo_);
    linha->addStretch();
    for (auto* b : {btnnovo_, btnselecionar_, btnSair_}) {
        linha->addWidget(b);
    }
    layout->addLayout(linha);

    defineTecla(Qt::Key_F2, [this] {
        cbdescricao_->setChecked(!cbdescricao_->isChecked());
        dbconsulta_->setFocus();
    });
    // The supplier type has no inactive flag: there F12 does nothing (never other companies).
    if (d_.tecla_f12 && d_.tem_inativo) {
        defineTecla(Qt::Key_F12, [this] {
            cbinativo_->setChecked(!cbinativo_->isChecked());
            cbinativoClick();
        });
    } else {
        defineTecla(Qt::Key_F12, [] {});
    }
    defineTecla(Qt::Key_Escape, [this] { btnSairClick(); });
}

JanelaConsulta::~JanelaConsulta() {
    cds_.afterScroll = nullptr;
    // The grid, its model and the memo go while the dataset they read still lives.
    hide();
    qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    cds_.close();
}

db::Connection& JanelaConsulta::banco() const {
    return provider_ ? provider_->connection() : dm->Firebird;
}

bool JanelaConsulta::porDescricao() const {
    return cbdescricao_->isChecked();
}

void JanelaConsulta::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        executa([this] { FormShow(); });
    }
}

void JanelaConsulta::FormShow() {
    ordem_consulta = QStringLiteral("Crescente");
    if (d_.em_memoria) {
        constroiLista();
    } else {
        executa_consulta();
        if (cds_.recordCount() < minimo_registros_consulta && !texto_retorno.trimmed().isEmpty()) {
            texto_retorno.clear();
            executa_consulta();
        }
    }
    btnnovo_->setVisible(mostra_botao_novo_consulta);
    novo_registro_consulta = false;
    dbconsulta_->setFocus();
}

void JanelaConsulta::executa_consulta() {
    consulta_em_andamento = true;
    cds_.close();
    const bool crescente = ordem_consulta != QLatin1String("Decrescente");
    const std::string campo = porDescricao() ? std::string(d_.campo_descricao) : std::string("CADASTRO");
    std::string sql = std::string("SELECT CADASTRO, ") + d_.campo_descricao +
                      (d_.tem_inativo ? ", INATIVO" : "") + d_.colunas_extras;
    for (const auto& c : d_.colunas) {
        sql += std::string(", ") + c.campo;
    }
    sql += std::string(" FROM ") + d_.tabela;
    std::string onde = d_.por_empresa ? " WHERE EMPRESA = :EMPRESA" : "";
    const auto condicao = [&](const std::string& c) {
        onde += (onde.empty() ? " WHERE " : " AND ") + c;
    };
    if (d_.tem_inativo && !cbinativo_->isChecked()) {
        condicao("INATIVO = '1'");
    }
    if (d_.condicao) {
        if (const std::string c = d_.condicao(); !c.empty()) {
            condicao(c);
        }
    }
    condicao(campo + (crescente ? " >= :PESQUISA" : " < :PESQUISA"));
    // Per-company tables are read in their key's order, company first, so that the range
    // walks the (EMPRESA, ...) index instead of sorting the company's rows.
    const std::string prefixo = d_.por_empresa ? "EMPRESA" + std::string(crescente ? "" : " DESC") + ", " : "";
    const std::string dir = crescente ? "" : " DESC";
    std::string ordem = " ORDER BY " + prefixo + campo + dir;
    if (campo != "CADASTRO") {
        ordem += ", CADASTRO" + dir;
    }
    provider_->setSql(sql + onde + ordem);
    if (d_.por_empresa) {
        provider_->param("EMPRESA") = empresa_atual;
    }
    if (porDescricao() || d_.chave_texto) {
        provider_->param("PESQUISA") = texto_retorno;
    } else {
        provider_->param("PESQUISA") = (QStringLiteral("0") + texto_retorno.trimmed()).toLongLong();
    }
    cds_.open();
    const std::string indice = porDescricao() ? "IDXDESCRICAO" : "IDXCADASTRO";
    cds_.addIndex("IDXCADASTRO", "CADASTRO");
    cds_.addIndex("IDXDESCRICAO", std::string(d_.campo_descricao) + ";CADASTRO");
    cds_.setIndexName(indice);
    ui::FonteDados::avisaMudanca(cds_);
    if (crescente) {
        cds_.first();
    } else {
        cds_.last();
    }
    consulta_em_andamento = false;
}

void JanelaConsulta::constroiLista() {
    consulta_em_andamento = true;
    cds_.close();
    cds_.createDataSet();
    cds_.addIndex("IDXCADASTRO", "CADASTRO");
    cds_.addIndex("IDXDESCRICAO", "DESCRICAO;CADASTRO");
    {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(cds_));
        db::Statement st(banco(), std::string("SELECT CADASTRO, ") + d_.campo_descricao + ", INATIVO FROM " +
                                      d_.tabela + (cbinativo_->isChecked() ? "" : " WHERE INATIVO = '1'"));
        st.execute();
        while (st.next()) {
            const QString texto = st.field(1).asString();
            cds_.append();
            cds_.fieldByName("CADASTRO").setValue(st.field(0).asInteger());
            // Memos typed here break lines with a bare line feed.
            QString linha = substitui_quebra_linha(texto);
            linha.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            cds_.fieldByName("DESCRICAO").setAsString(linha.left(150));
            cds_.fieldByName("DETALHAMENTO").setAsString(texto);
            cds_.fieldByName("INATIVO").setAsString(st.field(2).asString());
            cds_.post();
        }
        st.close();
        cds_.mergeChangeLog();
    }
    cds_.setIndexName(porDescricao() ? "IDXDESCRICAO" : "IDXCADASTRO");
    ui::FonteDados::avisaMudanca(cds_);
    cds_.first();
    consulta_em_andamento = false;
}

QString JanelaConsulta::valor_pesquisa_atual() {
    if (cds_.isEmpty()) {
        return {};
    }
    return porDescricao() ? cds_.fieldByName(d_.campo_descricao).asString()
                          : cds_.fieldByName("CADASTRO").asString();
}

void JanelaConsulta::cdsAfterScroll() {
    if (consulta_em_andamento || d_.em_memoria || !cds_.active()) {
        return;
    }
    const bool crescente = ordem_consulta != QLatin1String("Decrescente");
    if (cds_.eof()) {
        if (crescente) {
            if (cds_.getNextPacket() > 0) {
                ui::FonteDados::avisaMudanca(cds_);
                cds_.next();
            }
        } else {
            ordem_consulta = QStringLiteral("Crescente");
            texto_retorno = valor_pesquisa_atual();
            executa_consulta();
        }
    } else if (cds_.bof()) {
        if (!crescente) {
            if (cds_.getNextPacket() > 0) {
                ui::FonteDados::avisaMudanca(cds_);
                cds_.prior();
            }
        } else {
            ordem_consulta = QStringLiteral("Decrescente");
            texto_retorno = valor_pesquisa_atual();
            executa_consulta();
            if (cds_.recordCount() < minimo_registros_consulta) {
                ordem_consulta = QStringLiteral("Crescente");
                texto_retorno.clear();
                executa_consulta();
                ordem_consulta = QStringLiteral("Decrescente");
            }
        }
    }
}

void JanelaConsulta::cbinativoClick() {
    ordem_consulta = QStringLiteral("Crescente");
    texto_retorno.clear();
    if (d_.em_memoria) {
        constroiLista();
    } else {
        executa_consulta();
    }
    dbconsulta_->setFocus();
}

void JanelaConsulta::pesquisaDigitada(QChar c) {
    if (d_.digito_troca_campo) {
        cbdescricao_->setChecked(!c.isDigit());
    }
    const bool descricao = porDescricao();
    // Descriptions and text codes are kept in upper case, as every edit types them.
    texto_retorno = descricao || d_.chave_texto ? QString(c).toUpper() : QString(c);
    tipo_campo_consulta = descricao || d_.chave_texto ? QStringLiteral("ftString") : QStringLiteral("ftInteger");
    tamanho_campo_consulta = descricao ? d_.tamanho_descricao : (d_.chave_texto ? 6 : 0);
    titulo_campo_consulta = descricao ? d_.titulo_descricao : d_.titulo_codigo;
    mostra_consulta(this);
    titulo_tela_atual = windowTitle();
    ordem_consulta = QStringLiteral("Crescente");
    if (d_.em_memoria) {
        cds_.setIndexName(descricao ? "IDXDESCRICAO" : "IDXCADASTRO");
        ui::FonteDados::avisaMudanca(cds_);
        cds_.findNearest({descricao ? db::Value(texto_retorno) : db::Value(texto_retorno.toInt())});
    } else {
        executa_consulta();
    }
}

void JanelaConsulta::btnselecionarClick() {
    if (d_.chave_texto) {
        texto_retorno = cds_.isEmpty() ? QString() : cds_.fieldByName("CADASTRO").asString();
    } else {
        codigo_retorno = cds_.isEmpty() ? 0 : cds_.fieldByName("CADASTRO").asInteger();
    }
    accept();
}

void JanelaConsulta::btnnovoClick() {
    novo_registro_consulta = true;
    if (d_.chave_texto) {
        texto_retorno.clear();
    }
    reject();
}

void JanelaConsulta::btnSairClick() {
    // Leaving chooses nothing: the search text left behind is no code.
    if (d_.chave_texto) {
        texto_retorno.clear();
    }
    reject();
}

bool JanelaConsulta::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(alvo);
        if (w && w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const auto mods = k->modifiers() & ~Qt::KeypadModifier;
            if (alvo == dbconsulta_) {
                const int linha = dbconsulta_->currentIndex().row();
                if (k->key() == Qt::Key_Up && mods == Qt::NoModifier && linha <= 0 && !cds_.isEmpty()) {
                    executa([this] { cds_.first(); });
                    return true;
                }
                if (k->key() == Qt::Key_Down && mods == Qt::NoModifier && !cds_.isEmpty() &&
                    linha >= modelo_->rowCount() - 1) {
                    executa([this] { cds_.last(); });
                    return true;
                }
                if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
                    executa([this] { btnselecionarClick(); });
                    return true;
                }
                if (k->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
                    return true;
                }
            }
            if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && alvo != dbconsulta_) {
                k->key() == Qt::Key_Down ? focusNextChild() : focusPreviousChild();
                return true;
            }
            const QString t = k->text();
            if (t.size() == 1 && letraOuDigito(t[0]) && (mods & ~Qt::ShiftModifier) == Qt::NoModifier) {
                const QChar c = t[0];
                executa([this, c] { pesquisaDigitada(c); });
                return true;
            }
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

}  // namespace zx::forms
