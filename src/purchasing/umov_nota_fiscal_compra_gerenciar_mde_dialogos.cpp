// The MD-e window's dialogs: the manifestation event to register, the list's filter conditions
// and how to query the distribution service.

#include "purchasing/umov_nota_fiscal_compra_gerenciar_mde.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/origem_dados.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace zx {
namespace dialogos_mde {
namespace {

QPushButton* botao_dialogo(ui::Janela* dono, const char* nome, const QString& legenda,
                           std::function<void()> acao) {
    auto* b = new QPushButton(legenda, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, dono, [acao = std::move(acao)] { ui::Janela::executa(acao); });
    return b;
}

QLineEdit* caixa_texto(QWidget* dono, const char* nome, const QString& padrao, int maximo) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (!padrao.isEmpty()) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
    }
    if (maximo > 0) {
        e->setMaxLength(maximo);
    }
    return e;
}

QLineEdit* caixa_data(QWidget* dono, const char* nome) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

QDate le_data(const QLineEdit* e) {
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

bool tem_digito(const QString& s) {
    for (const QChar c : s) {
        if (c.isDigit()) {
            return true;
        }
    }
    return false;
}

// ---- the event to register

class Tfrmmov_nota_fiscal_compra_gerenciar_mde_opcao_registro : public ui::Janela {
public:
    explicit Tfrmmov_nota_fiscal_compra_gerenciar_mde_opcao_registro(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde_opcao_registro"));
        setWindowTitle(QStringLiteral("Registro de Operação da Manifestação do Destinatário"));
        titulo_tela_atual = windowTitle();
        auto* layout = new QVBoxLayout(this);
        auto* grupo = new QGroupBox(QStringLiteral(" Registrar a Operação:  "), this);
        grupo->setObjectName(QStringLiteral("rgopcao"));
        auto* radios = new QVBoxLayout(grupo);
        static const std::array<std::pair<const char*, const char*>, 4> kOpcoes{{
            {"rbciencia_emissao", "Ciência da Emissão"},
            {"rbconfirmacao_operacao", "Confirmação da Operação"},
            {"rbdesconhecimento_operacao", "Desconhecimento da Operação"},
            {"rboperacao_nao_realizada", "Operação Não Realizada"},
        }};
        for (std::size_t i = 0; i < kOpcoes.size(); ++i) {
            opcoes_[i] = new QRadioButton(QString::fromUtf8(kOpcoes[i].second), grupo);
            opcoes_[i]->setObjectName(QString::fromLatin1(kOpcoes[i].first));
            radios->addWidget(opcoes_[i]);
            connect(opcoes_[i], &QRadioButton::toggled, this, [this] { mostraJustificativa(); });
        }
        layout->addWidget(grupo);
        painel_ = new QWidget(this);
        painel_->setObjectName(QStringLiteral("pnljustificativa"));
        auto* lp = new QVBoxLayout(painel_);
        lp->addWidget(new QLabel(QStringLiteral("Informe a Justificativa para a Não Realização da Operação"), painel_));
        justificativa_ = new QPlainTextEdit(painel_);
        justificativa_->setObjectName(QStringLiteral("mmjustificativa"));
        justificativa_->setTabChangesFocus(true);
        lp->addWidget(justificativa_);
        layout->addWidget(painel_);
        // Typed letters go in upper case, the caret staying where it was.
        connect(justificativa_, &QPlainTextEdit::textChanged, this, [this] {
            const QString t = justificativa_->toPlainText();
            const QString m = t.toUpper();
            if (m == t) {
                return;
            }
            const int pos = justificativa_->textCursor().position();
            const QSignalBlocker bloqueio(justificativa_);
            justificativa_->setPlainText(m);
            QTextCursor c = justificativa_->textCursor();
            c.setPosition(std::min(pos, static_cast<int>(m.size())));
            justificativa_->setTextCursor(c);
        });
        justificativa_->installEventFilter(this);
        auto* botoes = new QHBoxLayout;
        registrar_ = botao_dialogo(this, "btnregistrar", QStringLiteral("Registrar"), [this] { btnregistrarClick(); });
        botoes->addWidget(registrar_);
        botoes->addWidget(botao_dialogo(this, "btnsair", QStringLiteral("Sair"), [this] { sair(); }));
        layout->addLayout(botoes);
        defineTecla(Qt::Key_Escape, [this] { sair(); });
        codigo_retorno = -1;
        texto_impressao.clear();
        opcoes_[0]->setChecked(true);
        mostraJustificativa();
        verificaAoMostrar({}, [this] { registrar_->setFocus(); });
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == justificativa_ && evento->type() == QEvent::FocusIn) {
            justificativa_->moveCursor(QTextCursor::End);
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    int opcao() const {
        for (std::size_t i = 0; i < opcoes_.size(); ++i) {
            if (opcoes_[i]->isChecked()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void mostraJustificativa() {
        const bool visivel = opcao() == 3;
        if (painel_->isVisible() != visivel || painel_->isHidden() == visivel) {
            painel_->setVisible(visivel);
            adjustSize();
        }
    }

    void btnregistrarClick() {
        const int i = opcao();
        const QString justificativa = justificativa_->toPlainText();
        if (i == 3 && justificativa.size() < 15) {
            mostra_mensagem(QStringLiteral("A justificativa de \"Não Operação\" deve conter 15 ou mais caracteres. Verifique..."));
            justificativa_->setFocus();
            return;
        }
        if (!mostra_confirmacao(
                QStringLiteral("Deseja Registrar a Operação de Manifestação para a Nota Fiscal Selecionada?"))) {
            return;
        }
        codigo_retorno = i;
        texto_impressao = justificativa;
        accept();
    }

    void sair() {
        codigo_retorno = -1;
        texto_impressao.clear();
        reject();
    }

    std::array<QRadioButton*, 4> opcoes_{};
    QWidget* painel_;
    QPlainTextEdit* justificativa_;
    QPushButton* registrar_;
};

// ---- the list's filter conditions

class Tfrmmov_nota_fiscal_compra_gerenciar_mde_opcao_filtro : public ui::Janela {
public:
    explicit Tfrmmov_nota_fiscal_compra_gerenciar_mde_opcao_filtro(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde_opcao_filtro"));
        setWindowTitle(QStringLiteral("Opção de Filtro das Notas Fiscais Eletrônicas..."));
        titulo_tela_atual = windowTitle();
        auto* layout = new QVBoxLayout(this);
        auto* grupo = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        auto* g = new QGridLayout(grupo);
        const QString digitos9 = QStringLiteral("\\d{0,9}");
        numero_ = caixa(g, "cbnumero_nota_fiscal", QStringLiteral("Número da Nota Fiscal"),
                        {caixa_texto(grupo, "edtnumero_inicial", digitos9, 9), caixa_texto(grupo, "edtnumero_final", digitos9, 9)});
        emissao_ = caixa(g, "cbdata_emissao", QStringLiteral("Data de Emissão"),
                         {caixa_data(grupo, "edtemissao_inicial"), caixa_data(grupo, "edtemissao_final")});
        manifestacao_ = caixa(g, "cbdata_manifestacao", QStringLiteral("Data de Manifestação"),
                              {caixa_data(grupo, "edtmanifestacao_inicial"), caixa_data(grupo, "edtmanifestacao_final")});
        fornecedor_ = caixa_texto(grupo, "edtfornecedor", QStringLiteral("\\d{0,9}"), 9);
        auto* consulta = new QToolButton(grupo);
        consulta->setObjectName(QStringLiteral("sbfornecedor"));
        consulta->setToolTip(QStringLiteral("Consulta"));
        consulta->setText(QStringLiteral("..."));
        nome_fornecedor_ = new QLineEdit(grupo);
        nome_fornecedor_->setObjectName(QStringLiteral("edtnome_fornecedor"));
        nome_fornecedor_->setReadOnly(true);
        nome_fornecedor_->setFocusPolicy(Qt::NoFocus);
        caixa_fornecedor_ = caixa(g, "cbfornecedor", QStringLiteral("Fornecedor"), {fornecedor_, consulta, nome_fornecedor_});
        chave_ = caixa(g, "cbchave_acesso", QStringLiteral("Chave de Acesso"),
                       {caixa_texto(grupo, "edtchave_acesso", QStringLiteral("\\d{0,44}"), 44)});
        layout->addWidget(grupo);
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_dialogo(this, "btnfiltrar", QStringLiteral("Filtrar (F12)"), [this] { filtrar(); }));
        botoes->addWidget(botao_dialogo(this, "btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); }));
        botoes->addWidget(botao_dialogo(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        defineTecla(Qt::Key_F12, [this] { filtrar(); });
        connect(consulta, &QToolButton::clicked, this, [this] { executa([this] { consultaFornecedor(); }); });
        fornecedor_->installEventFilter(this);
        limpa();
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == fornecedor_ && evento->type() == QEvent::FocusOut && fornecedor_->isVisible()) {
            executa([this] { leFornecedor(); });
        }
        if (alvo == fornecedor_ && evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if (k == Qt::Key_F4) {
                executa([this] { consultaFornecedor(); });
                return true;
            }
            if (k == Qt::Key_F3) {
                executa([this] {
                    fornecedor_selecionado = 0;
                    abreTela(QStringLiteral("frmcad_pessoa"), this);
                    titulo_tela_atual = windowTitle();
                    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, objectName());
                });
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    struct Caixa {
        QCheckBox* caixa;
        std::vector<QWidget*> campos;
    };

    QCheckBox* caixa(QGridLayout* g, const char* nome, const QString& legenda, std::vector<QWidget*> campos) {
        const int linha = g->rowCount();
        auto* c = new QCheckBox(legenda, this);
        c->setObjectName(QString::fromLatin1(nome));
        g->addWidget(c, linha, 0);
        int col = 1;
        for (QWidget* w : campos) {
            g->addWidget(w, linha, col++);
        }
        caixas_.push_back({c, campos});
        connect(c, &QCheckBox::toggled, this, [this, c](bool marcada) { marca(c, marcada); });
        return c;
    }

    const Caixa& de(const QCheckBox* c) const {
        for (const Caixa& x : caixas_) {
            if (x.caixa == c) {
                return x;
            }
        }
        return caixas_.front();
    }

    void marca(QCheckBox* c, bool marcada) {
        const Caixa& x = de(c);
        for (QWidget* w : x.campos) {
            if (auto* e = qobject_cast<QLineEdit*>(w); e && !marcada) {
                e->clear();
            }
            w->setVisible(marcada);
        }
        if (!marcada && c == caixa_fornecedor_) {
            cnpj_fornecedor_.clear();
        }
        if (marcada) {
            x.campos.front()->setFocus();
        }
    }

    QLineEdit* campo(const QCheckBox* c, std::size_t i) const { return qobject_cast<QLineEdit*>(de(c).campos.at(i)); }

    void limpa() {
        filtro_relatorio.clear();
        parametros_filtro_mde.clear();
        for (const Caixa& x : caixas_) {
            x.caixa->setChecked(false);
            marca(x.caixa, false);
        }
    }

    void leFornecedor() {
        db::Statement st(dm->Firebird,
                         R"sql(SELECT CADASTRO, NOME, TIPO_FORNECEDOR, CNPJ_CPF FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO)sql");
        st.param("CADASTRO") = fornecedor_->text().toInt();
        st.execute();
        if (!st.next()) {
            esvaziaFornecedor();
            return;
        }
        if (st.fieldByName("TIPO_FORNECEDOR").asString() != QLatin1String("2")) {
            const QString nome = st.fieldByName("NOME").asString();
            st.close();
            esvaziaFornecedor();
            mostra_mensagem(nome + QStringLiteral(" não está configurado como fornecedor. Verifique..."));
            return;
        }
        nome_fornecedor_->setText(st.fieldByName("NOME").asString());
        cnpj_fornecedor_ = st.fieldByName("CNPJ_CPF").asString();
    }

    void esvaziaFornecedor() {
        fornecedor_->clear();
        nome_fornecedor_->clear();
        cnpj_fornecedor_.clear();
    }

    void consultaFornecedor() {
        texto_retorno = nome_fornecedor_->text();
        codigo_retorno = 0;
        consulta_fornecedores = true;
        consulta_clientes = consulta_vendedores = consulta_funcionarios = consulta_convenios = false;
        consulta_transportadoras = false;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, objectName());
        if (codigo_retorno <= 0) {
            return;
        }
        db::Statement st(dm->Firebird, R"sql(SELECT NOME, CNPJ_CPF FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO)sql");
        st.param("CADASTRO") = codigo_retorno;
        st.execute();
        if (st.next()) {
            fornecedor_->setText(QString::number(codigo_retorno));
            nome_fornecedor_->setText(st.fieldByName("NOME").asString());
            cnpj_fornecedor_ = st.fieldByName("CNPJ_CPF").asString();
        }
    }

    // Condition by condition, in the order the boxes stand; typed values go as parameters.
    void filtrar() {
        QString filtro;
        std::vector<std::pair<std::string, db::Value>> parametros;
        if (numero_->isChecked() && !campo(numero_, 0)->text().trimmed().isEmpty()) {
            filtro += QStringLiteral(" AND (COALESCE(NUMERO_NOTA_FISCAL, '') <> '') ");
            parametros.emplace_back("F_NUMERO_INICIAL", db::Value(campo(numero_, 0)->text().trimmed().toInt()));
            if (campo(numero_, 1)->text().trimmed().isEmpty()) {
                filtro += QStringLiteral(" AND (CAST(NUMERO_NOTA_FISCAL AS INT) = :F_NUMERO_INICIAL) ");
            } else {
                filtro += QStringLiteral(" AND (CAST(NUMERO_NOTA_FISCAL AS INT) BETWEEN :F_NUMERO_INICIAL AND :F_NUMERO_FINAL) ");
                parametros.emplace_back("F_NUMERO_FINAL", db::Value(campo(numero_, 1)->text().trimmed().toInt()));
            }
        }
        const auto periodo = [&](QCheckBox* c, const char* coluna, const std::string& prefixo) {
            if (!c->isChecked()) {
                return;
            }
            const QDate inicial = le_data(campo(c, 0));
            const QDate final_ = le_data(campo(c, 1));
            if (!inicial.isValid()) {
                return;
            }
            const QString col = QString::fromLatin1(coluna);
            parametros.emplace_back(prefixo + "_INICIAL", db::Value(inicial));
            if (final_.isValid()) {
                filtro += QStringLiteral(" AND CAST(%1 AS DATE) BETWEEN :%2_INICIAL AND :%2_FINAL")
                              .arg(col, QString::fromStdString(prefixo));
                parametros.emplace_back(prefixo + "_FINAL", db::Value(final_));
            } else {
                filtro += QStringLiteral(" AND CAST(%1 AS DATE) = :%2_INICIAL").arg(col, QString::fromStdString(prefixo));
            }
        };
        periodo(emissao_, "EMISSAO", "F_EMISSAO");
        periodo(manifestacao_, "DATA_MANIFESTACAO", "F_MANIFESTACAO");
        if (caixa_fornecedor_->isChecked()) {
            // A code typed and not yet left (F12 from the field) is read now.
            if (!fornecedor_->text().trimmed().isEmpty() && cnpj_fornecedor_.isEmpty()) {
                leFornecedor();
            }
            if (fornecedor_->text().trimmed().isEmpty() || cnpj_fornecedor_.isEmpty()) {
                mostra_mensagem(QStringLiteral("Fornecedor não informado ou inexistente. Verifique..."));
                fornecedor_->setFocus();
                return;
            }
            filtro += QStringLiteral(" AND CNPJ_CPF = :F_CNPJ_CPF");
            parametros.emplace_back("F_CNPJ_CPF", db::Value(cnpj_fornecedor_));
        }
        if (chave_->isChecked()) {
            const QString chave = campo(chave_, 0)->text().trimmed();
            if (chave.isEmpty()) {
                mostra_mensagem(QStringLiteral("Chave de Acesso não informada. Verifique..."));
                campo(chave_, 0)->setFocus();
                return;
            }
            filtro += QStringLiteral(" AND CHAVE_ACESSO = :F_CHAVE_ACESSO");
            parametros.emplace_back("F_CHAVE_ACESSO", db::Value(chave));
        }
        filtro_relatorio = filtro;
        parametros_filtro_mde = std::move(parametros);
        accept();
    }

    std::vector<Caixa> caixas_;
    QCheckBox* numero_;
    QCheckBox* emissao_;
    QCheckBox* manifestacao_;
    QCheckBox* caixa_fornecedor_;
    QCheckBox* chave_;
    QLineEdit* fornecedor_;
    QLineEdit* nome_fornecedor_;
    QString cnpj_fornecedor_;
};

// ---- how to query the distribution service

class Tfrmmov_nota_fiscal_compra_gerenciar_mde_consulta_opcoes : public ui::Janela {
public:
    explicit Tfrmmov_nota_fiscal_compra_gerenciar_mde_consulta_opcoes(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde_consulta_opcoes"));
        setWindowTitle(QStringLiteral("Selecione como deseja realizar a consulta"));
        setWindowFlag(Qt::FramelessWindowHint);
        titulo_tela_atual = windowTitle();
        auto* layout = new QGridLayout(this);
        nsu_opcao_ = new QCheckBox(QStringLiteral("( F5 ) NSU ESPECÍFICO (consultar a partir do NSU informado)"), this);
        nsu_opcao_->setObjectName(QStringLiteral("cbnsu"));
        nsu_ = new QLineEdit(this);
        nsu_->setObjectName(QStringLiteral("edtnsu"));
        nsu_->setMaxLength(9);
        data_opcao_ = new QCheckBox(QStringLiteral("( F6 ) DATA DE EMISSÃO (menor NSU já retornado a partir desta data)"), this);
        data_opcao_->setObjectName(QStringLiteral("cbdata"));
        data_ = caixa_data(this, "edtdata");
        layout->addWidget(nsu_opcao_, 0, 0);
        layout->addWidget(nsu_, 0, 1);
        layout->addWidget(data_opcao_, 1, 0);
        layout->addWidget(data_, 1, 1);
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_dialogo(this, "btnconfirmar", QStringLiteral("Confirmar"), [this] { confirmar(); }));
        botoes->addWidget(botao_dialogo(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes, 2, 0, 1, 2);
        connect(nsu_, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (t != t.toUpper()) {
                const int p = nsu_->cursorPosition();
                nsu_->setText(t.toUpper());
                nsu_->setCursorPosition(p);
            }
        });
        connect(nsu_opcao_, &QCheckBox::clicked, this, [this] { escolhe(nsu_opcao_); });
        connect(data_opcao_, &QCheckBox::clicked, this, [this] { escolhe(data_opcao_); });
        // The captions name the keys, so the keys choose too.
        defineTecla(Qt::Key_F5, [this] { nsu_opcao_->setChecked(true); escolhe(nsu_opcao_); });
        defineTecla(Qt::Key_F6, [this] { data_opcao_->setChecked(true); escolhe(data_opcao_); });
        nsu_->hide();
        data_->hide();
    }

private:
    void escolhe(QCheckBox* opcao) {
        QCheckBox* outra = opcao == nsu_opcao_ ? data_opcao_ : nsu_opcao_;
        outra->setChecked(false);
        nsu_->clear();
        data_->clear();
        nsu_->setVisible(nsu_opcao_->isChecked());
        data_->setVisible(data_opcao_->isChecked());
        if (opcao == data_opcao_ && data_opcao_->isChecked()) {
            data_->setFocus();
        } else if (nsu_opcao_->isChecked()) {
            nsu_->setFocus();
        }
    }

    void confirmar() {
        if (!nsu_opcao_->isChecked() && !data_opcao_->isChecked()) {
            mostra_mensagem(QStringLiteral("Selecione o filtro desejado"));
            return;
        }
        if (nsu_opcao_->isChecked() && nsu_->text().trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("Informe o NSU."));
            nsu_->setFocus();
            return;
        }
        if (data_opcao_->isChecked() && !tem_digito(data_->text())) {
            mostra_mensagem(QStringLiteral("Informe a data."));
            data_->setFocus();
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Este processo levará alguns minutos para ser concluído. Deseja continuar?"))) {
            return;
        }
        nsu_consulta_dfe.clear();
        data_consulta_dfe.clear();
        if (nsu_opcao_->isChecked()) {
            nsu_consulta_dfe = nsu_->text().trimmed();
        } else {
            data_consulta_dfe = data_->text();
        }
        accept();
    }

    QCheckBox* nsu_opcao_;
    QLineEdit* nsu_;
    QCheckBox* data_opcao_;
    QLineEdit* data_;
};

template <class T>
int mostra(QWidget* pai) {
    const QString titulo = titulo_tela_atual;
    T dialogo(pai);
    const int r = dialogo.exec();
    titulo_tela_atual = titulo;
    return r;
}

}  // namespace
}  // namespace dialogos_mde

void mostra_opcao_registro_mde(QWidget* pai) {
    codigo_retorno = -1;
    texto_impressao.clear();
    dialogos_mde::mostra<dialogos_mde::Tfrmmov_nota_fiscal_compra_gerenciar_mde_opcao_registro>(pai);
}

void mostra_opcao_filtro_mde(QWidget* pai) {
    dialogos_mde::mostra<dialogos_mde::Tfrmmov_nota_fiscal_compra_gerenciar_mde_opcao_filtro>(pai);
}

bool mostra_consulta_opcoes_mde(QWidget* pai) {
    return dialogos_mde::mostra<dialogos_mde::Tfrmmov_nota_fiscal_compra_gerenciar_mde_consulta_opcoes>(pai) == QDialog::Accepted;
}

QString codigo_evento_situacao_mde(const QString& situacao) {
    if (situacao == QLatin1String("Confirmada")) {
        return QStringLiteral("210200");
    }
    if (situacao == QStringLiteral("Desconhecida")) {
        return QStringLiteral("210220");
    }
    if (situacao == QStringLiteral("Não Realizada")) {
        return QStringLiteral("210240");
    }
    // "Pendente" and "Ciência da Emissão" alike: the acknowledgement's code.
    return QStringLiteral("210210");
}

}  // namespace zx
