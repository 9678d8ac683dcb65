/*
 * Turns a code typed in a box, or chosen in a lookup window, into a value and descriptive names in
 * the host's dataset row. Both routes meet in preenche, which reads the linked table and hands the
 * result to grava, the writer of code and names together. Lookup windows answer through the shared
 * globals texto_retorno and codigo_retorno, so these are set before the window opens and read
 * after it closes. The join builder uses the same column expression as the single read, so a name
 * looks alike however it arrived.
 */
#include "registrations/pessoa/vinculo.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"

#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace zx::vinculos {

namespace {

// The name as the host shows it, read by the database in the join and in a typed code's read
// alike.
std::string coluna_nome(const Descricao& d, const std::string& prefixo) {
    const std::string c = prefixo + d.coluna;
    if (d.corte <= 0) {
        return c;
    }
    // With corte 40, prefix "V1." and column NOME, this replaces each CR LF in V1.NOME with a
    // blank, takes characters 1 to 40 and casts them to VARCHAR(40).
    const std::string n = std::to_string(d.corte);
    return "CAST(SUBSTRING(REPLACE(" + c + ", ASCII_CHAR(13) || ASCII_CHAR(10), ' ') FROM 1 FOR " + n +
           ") AS VARCHAR(" + n + "))";
}

}  // namespace

// Appends to both strings, so several links can be added to one query as long as each has its own
// alias. The outer join keeps host rows whose code is empty or has no match. The link's filtro is
// not applied here, only when a code is read.
void junta(const Vinculo& v, const std::string& alias, const std::string& alias_host, int empresa,
           std::string& colunas, std::string& juncoes) {
    for (const auto& d : v.descricoes) {
        colunas += ", " + coluna_nome(d, alias + ".") + " AS " + d.campo;
    }
    // A company's table joins on the company in use too, so a code never brings two rows.
    juncoes += " LEFT OUTER JOIN " + std::string(v.tabela) + " " + alias + " ON " + alias + ".CADASTRO = " +
               alias_host + "." + v.campo +
               (v.por_empresa ? " AND " + alias + ".EMPRESA = " + std::to_string(empresa) : std::string());
}

// The code box is the parent, so Qt destroys this object with it; the dataset is held by reference
// and must outlive both.
CampoVinculo::CampoVinculo(ui::Janela* host, QLineEdit* codigo, QToolButton* botao, db::ClientDataSet& ds,
                           Vinculo v, std::function<bool()> editavel, std::function<void()> aposLer)
    : QObject(codigo),
      host_(host),
      codigo_(codigo),
      ds_(ds),
      v_(std::move(v)),
      editavel_(std::move(editavel)),
      aposLer_(std::move(aposLer)) {
    codigo_->installEventFilter(this);
    if (botao) {
        connect(botao, &QToolButton::clicked, this, [this] { ui::Janela::executa([this] { consulta(); }); });
    }
}

void CampoVinculo::consulta() {
    if (editavel_ && !editavel_()) {
        return;
    }
    texto_retorno = v_.descricoes.empty() ? QString() : ds_.fieldByName(v_.descricoes.front().campo).asString();
    // Seeded with the "nothing chosen" value, so a lookup closed without a choice leaves it
    // unchanged and the comparison below writes nothing.
    codigo_retorno = v_.nada_escolhido;
    if (v_.prepara) {
        v_.prepara();
    }
    if (v_.servidor) {
        origem_dados = QStringLiteral("Servidor");
    }
    bool escolheu = true;
    if (v_.so_escolha) {
        escolheu = abreConsulta();
    } else if (!abreTela(v_.tela_consulta, host_)) {
        return;
    }
    titulo_tela_atual = host_->windowTitle();
    if (!escolheu) {
        return;
    }
    if (v_.largura_texto != 0) {
        const QString t = texto_retorno.trimmed();
        // With a width of 2, a returned "SP" is read as a code, while "SAO" is taken as search
        // text and ignored; a negative width accepts any length.
        if (!t.isEmpty() && (v_.largura_texto < 0 || t.size() <= v_.largura_texto)) {
            preenche(db::Value(t));
        }
    } else if (codigo_retorno != v_.nada_escolhido) {
        preenche(db::Value(codigo_retorno));
    }
}

bool CampoVinculo::abreConsulta() {
    auto tela = criaTela(v_.tela_consulta, host_);
    if (!tela) {
        return false;
    }
    const bool escolheu = tela->exec() == QDialog::Accepted;
    // The lookup is destroyed before the host's rights are read back, so its teardown cannot run
    // after them.
    tela.reset();
    // The lookup loaded its own rights; the host's come back.
    if (dm && dm->Firebird.connected()) {
        restaura_tela(dm->Firebird, *host_);
    } else {
        titulo_tela_atual = host_->windowTitle();
    }
    return escolheu;
}

void CampoVinculo::cadastro() {
    if (!v_.tela_cadastro.isEmpty()) {
        if (v_.tela_cadastro == QLatin1String("frmcad_pessoa")) {
            limpa_selecao_pessoa();
        }
        abreTela(v_.tela_cadastro, host_);
    }
}

// Names missing from the list are written as null, so an empty list clears every description. Only
// a browsing dataset is switched to edit; a row already being inserted or edited stays in that
// state.
void CampoVinculo::grava(const db::Value& codigo, const std::vector<db::Value>& nomes) {
    if (ds_.state() == db::ClientDataSet::State::Browse) {
        ds_.edit();
    }
    ds_.fieldByName(v_.campo).setValue(codigo);
    for (std::size_t i = 0; i < v_.descricoes.size(); ++i) {
        ds_.fieldByName(v_.descricoes[i].campo).setValue(i < nomes.size() ? nomes[i] : db::Value());
    }
}

void CampoVinculo::preenche(const db::Value& codigo) {
    // A link with its own reader skips everything below, including aposLer_ and the aceita check.
    if (v_.le) {
        v_.le(codigo);
        if (v_.aposGravar) {
            v_.aposGravar();
        }
        return;
    }
    std::vector<db::Value> nomes;
    bool achou = false;
    db::Value lido = codigo;
    const bool texto = v_.largura_texto != 0;
    // A null code, or a blank text one, is not queried and falls through to the clearing at the
    // end.
    if (!codigo.isNull() && !(texto && codigo.asString().trimmed().isEmpty())) {
        std::string sql = "SELECT CADASTRO";
        for (const auto& d : v_.descricoes) {
            sql += ", " + coluna_nome(d, {});
        }
        // The filter is appended as plain SQL and gets no parameter bound, so it must be complete
        // in itself; it may be empty but not a null pointer.
        sql += std::string(" FROM ") + v_.tabela + " WHERE CADASTRO = :CADASTRO" +
               (v_.por_empresa ? " AND EMPRESA = :EMPRESA" : "") + (*v_.filtro ? " AND " : "") + v_.filtro;
        db::Statement st(dm->Firebird, sql);
        st.param("CADASTRO") = codigo;
        if (v_.por_empresa) {
            st.param("EMPRESA") = empresa_atual;
        }
        st.execute();
        if ((achou = st.next())) {
            // A text code is kept as the row holds it.
            if (texto) {
                lido = st.field(0);
            }
            // Column 0 is CADASTRO, so the name of description i is in column i + 1.
            for (std::size_t i = 0; i < v_.descricoes.size(); ++i) {
                nomes.push_back(st.field(static_cast<int>(i) + 1));
            }
        }
        st.close();
    }
    if (aposLer_) {
        aposLer_();
    }
    // A refused row is treated like one not found. Text codes reach the check as 0, since it takes
    // an integer.
    if (achou && v_.aceita && !v_.aceita(texto ? 0 : codigo.asInteger())) {
        achou = false;
        nomes.clear();
    }
    if (achou) {
        grava(lido, nomes);
        if (v_.aposGravar) {
            v_.aposGravar();
        }
    } else {
        grava(v_.nada_escolhido < 0 ? db::Value(0) : db::Value(), {});
    }
}

void CampoVinculo::digitado(const QString& texto) {
    if (v_.largura_texto != 0) {
        const QString t = v_.maiusculas ? texto.trimmed().toUpper() : texto.trimmed();
        preenche(t.isEmpty() ? db::Value() : db::Value(t));
        return;
    }
    // Text that is no integer also gives 0, and that 0 is looked up like any other code.
    const int numero = texto.trimmed().toInt();  // empty counts as 0
    if (v_.sem_verificacao) {
        if (ds_.state() == db::ClientDataSet::State::Browse) {
            ds_.edit();
        }
        ds_.fieldByName(v_.campo).setValue(db::Value(numero));
        return;
    }
    if (v_.guarda_inexistente) {
        preenche(db::Value(numero));
        // If 57 has no row, preenche has just cleared the field; the mismatch shows it, and 57 is
        // written back with empty names.
        if (ds_.fieldByName(v_.campo).asInteger() != numero) {
            grava(db::Value(numero), {});
        }
        return;
    }
    preenche(db::Value(numero));
}

bool CampoVinculo::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo != codigo_) {
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F4) {
            ui::Janela::executa([this] { consulta(); });
            return true;
        }
        if (tecla == Qt::Key_F3 && !v_.tela_cadastro.isEmpty()) {
            ui::Janela::executa([this] { cadastro(); });
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && codigo_->isModified() && !codigo_->isReadOnly()) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Switching windows or opening a popup is not leaving the box: the modified mark stays,
        // and the code is read when focus really moves on.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            // Cleared before the read, so a focus change caused by the read itself does not start
            // a second one.
            codigo_->setModified(false);
            const QString texto = codigo_->text();
            ui::Janela::executa([this, texto] { digitado(texto); });
        }
    }
    return false;
}

}  // namespace zx::vinculos
