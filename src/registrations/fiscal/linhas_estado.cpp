/*
 * Attaches the rules for state lines to the events of a grid's dataset, so that the window using
 * them needs no code of its own per line. Text typed in the state column and a choice made through
 * F4 both end in preenche, which sets the code and the name together. Posting then works in two
 * steps: beforePost empties a refused repeat, and afterPost deletes a line whose state is empty.
 * The lookup window is reached through the global return variables, which are set before it opens
 * and read after it closes.
 */
#include "registrations/fiscal/linhas_estado.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"

#include <QKeyEvent>
#include <QTableView>

namespace zx::cadastros_fiscais {
namespace {

using Estado = db::ClientDataSet::State;

void preenche(db::ClientDataSet& ds, const RegrasEstado& r, const QString& texto) {
    const QString sigla = texto.trimmed().toUpper();
    const QString nome = sigla.isEmpty() || sigla.size() > 2 ? QString() : nome_estado(sigla);
    if (ds.state() == Estado::Browse) {
        ds.edit();
    }
    // With " sp " the code is "SP" and is kept if the table names it. An unlisted "XX" is kept
    // only under aceita_desconhecido, with a null name; "ABC" is too long and clears both fields
    // in either case.
    const bool guarda = !nome.isEmpty() || (r.aceita_desconhecido && !sigla.isEmpty() && sigla.size() <= 2);
    ds.fieldByName(r.campo).setValue(guarda ? db::Value(sigla) : db::Value());
    ds.fieldByName(r.nome).setValue(nome.isEmpty() ? db::Value() : db::Value(nome));
}

// Another line of the list holding the same state.
bool repetido(db::ClientDataSet& ds, const RegrasEstado& r, const QString& sigla) {
    // A cloned cursor walks the same lines while the caller's dataset stays on the line being
    // posted.
    db::ClientDataSet outro;
    outro.cloneCursor(ds);
    // SEQ tells the line apart from the others, so it does not count as its own repeat.
    const int seq = ds.fieldByName("SEQ").asInteger();
    for (outro.first(); !outro.eof(); outro.next()) {
        if (outro.fieldByName(r.campo).asString().trimmed() == sigla && outro.fieldByName("SEQ").asInteger() != seq) {
            return true;
        }
    }
    return false;
}

}  // namespace

RegrasEstado estado_unico(const QString& onde) {
    RegrasEstado r;
    r.repetido = [onde](const QString& sigla) {
        return QStringLiteral("O Estado \"") + sigla + QStringLiteral("\" Já se Encontra Lançado nesta ") + onde +
               QLatin1Char('.');
    };
    return r;
}

QString nome_estado(const QString& sigla) {
    db::Statement st(dm->Firebird, "SELECT NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = :ESTADO");
    st.param("ESTADO") = sigla;
    st.execute();
    QString nome = st.next() ? st.field(0).asString() : QString();
    st.close();
    // A state row always has a name; one without is taken as none.
    return nome.isEmpty() ? QString() : nome;
}

void liga_linhas_estado(forms::JanelaCadastroItens& j, const RegrasEstado& r) {
    auto& ds = j.itens();
    // The fields are made again whenever the lines are reopened.
    const auto campos = [r](db::ClientDataSet& d) {
        d.fieldByName(r.campo).onSetText = [&d, r](db::Field&, const QString& texto) { preenche(d, r, texto); };
    };
    campos(ds);
    // The window's earlier handler is kept and called last; plain assignment would drop it.
    const auto aberto = ds.afterOpen;
    ds.afterOpen = [campos, aberto](db::ClientDataSet& d) {
        campos(d);
        if (aberto) {
            aberto(d);
        }
    };
    const auto antes = ds.beforePost;
    ds.beforePost = [r, antes](db::ClientDataSet& d) {
        const QString sigla = d.fieldByName(r.campo).asString().trimmed();
        if (r.repetido && !sigla.isEmpty() && repetido(d, r, sigla)) {
            mostra_mensagem(r.repetido(sigla));
            d.fieldByName(r.campo).setValue(db::Value());
            d.fieldByName(r.nome).setValue(db::Value());
        }
        if (antes) {
            antes(d);
        }
    };
    const auto depois = ds.afterPost;
    ds.afterPost = [r, depois](db::ClientDataSet& d) {
        if (d.fieldByName(r.campo).asString().trimmed().isEmpty()) {
            // The record is gone after this, so the window's own afterPost handler is not run for
            // it.
            d.deleteRecord();
            return;
        }
        if (depois) {
            depois(d);
        }
    };
}

bool tecla_linha_estado(forms::JanelaCadastroItens& j, const RegrasEstado& r, int tecla) {
    const QModelIndex atual = j.tabela()->currentIndex();
    if (tecla != Qt::Key_F4 || !atual.isValid() || atual.column() != j.grade().modelo().colunaDoCampo(r.campo)) {
        return false;
    }
    // The key still counts as taken, but no lookup opens outside editing.
    if (!j.emAlteracao()) {
        return true;
    }
    auto& ds = j.itens();
    texto_retorno = ds.isEmpty() && ds.state() != Estado::Insert ? QString() : ds.fieldByName(r.nome).asString();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    abreTela(QStringLiteral("frmcons_aliquota_icms_estado"), &j);
    const QString sigla = texto_retorno.trimmed();
    // The variable went in holding a name, such as "São Paulo", and should come back as a code. A
    // longer text left in it is ignored.
    if (!sigla.isEmpty() && sigla.size() <= 2) {
        if (ds.isEmpty() && ds.state() != Estado::Insert) {
            j.grade().novaLinha();
        }
        preenche(ds, r, sigla);
        ui::FonteDados::avisaMudanca(ds);
    }
    return true;
}

}  // namespace zx::cadastros_fiscais
