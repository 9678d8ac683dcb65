// The states: the system's list of states (picked through their lookup) with their ICMS and FCP
// rates and the rates towards each destination state. The audit row of a state also lists how
// its destination lines changed.

#include "app/udm.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/fiscal/fiscal.h"
#include "registrations/fiscal/linhas_estado.h"

#include <QDateTime>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QLineEdit>

#include <algorithm>

namespace zx::cadastros_fiscais {
namespace {

// The rules given to both the line binding and the key handling of the destination grid, naming
// the field that holds the state and the one that shows its name.
RegrasEstado regrasDestino() {
    RegrasEstado r;
    r.campo = "ESTADO_DESTINO";
    r.nome = "NOME_ESTADO_DESTINO";
    // The destination table has no key on the state: any two characters, repeats allowed.
    r.aceita_desconhecido = true;
    return r;
}

forms::DeclaracaoItens linhasDestino() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_ALIQUOTA_ICMS_ESTADO";
    i.ligacao = "ESTADO";
    // The name is looked up by a subquery and is not stored in the line. A destination with no row
    // among the states simply shows an empty name, which matters because unknown states are
    // accepted here.
    i.colunas = ", ESTADO_DESTINO, (SELECT E.NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO E "
                "WHERE E.ESTADO = CAD_IT_ALIQUOTA_ICMS_ESTADO.ESTADO_DESTINO) AS NOME_ESTADO_DESTINO, ALIQUOTA_DESTINO";
    i.nome_grade = QStringLiteral("dbit_aliquota_icms_estado");
    // The order matters: the window refers to these columns by position, 0 for the state, 1 for
    // its name and 2 for the rate.
    i.grade = {{"ESTADO_DESTINO", QStringLiteral("Estado"), {}, false},
               {"NOME_ESTADO_DESTINO", QStringLiteral("Nome do Estado de Destino"), {}, true},
               {"ALIQUOTA_DESTINO", QStringLiteral("Alíquota Icms"), QStringLiteral(",0.00"), false}};
    return i;
}

// One destination line as the audit compares it.
struct LinhaDestino {
    int seq = 0;
    QString destino;
    double aliquota = 0;
};

// Reads the lines straight from the database, so it gives the old side of the comparison only
// while the grid's changes are still unwritten. The SEQ order is required by the merge in
// alteracoesDestino.
std::vector<LinhaDestino> linhasGravadas(const QString& estado) {
    db::Statement st(dm->Firebird,
                     "SELECT SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO FROM CAD_IT_ALIQUOTA_ICMS_ESTADO "
                     "WHERE ESTADO = :ESTADO ORDER BY SEQ");
    st.param("ESTADO") = estado;
    st.execute();
    std::vector<LinhaDestino> l;
    while (st.next()) {
        // Trimming removes the padding of fixed-width columns, and a null rate counts as 0,
        // exactly as in linhasGrade; otherwise equal lines would be listed as changed.
        l.push_back({st.field(0).asInteger(), st.field(1).asString().trimmed(),
                     st.field(2).isNull() ? 0.0 : st.field(2).asDouble()});
    }
    st.close();
    return l;
}

std::vector<LinhaDestino> linhasGrade(db::ClientDataSet& itens) {
    std::vector<LinhaDestino> l;
    // With no open lines the result is empty, and the merge then lists every stored line as
    // "Exclusão".
    if (!itens.active()) {
        return l;
    }
    db::ClientDataSet c;
    // The walk uses a cloned cursor, so the current row of the grid does not move under the user.
    c.cloneCursor(itens);
    for (c.first(); !c.eof(); c.next()) {
        const auto& a = c.fieldByName("ALIQUOTA_DESTINO");
        l.push_back({c.fieldByName("SEQ").asInteger(), c.fieldByName("ESTADO_DESTINO").asString().trimmed(),
                     a.isNull() ? 0.0 : a.asFloat()});
    }
    // The grid may hold its rows in another order, while the merge needs both lists ascending by
    // SEQ.
    std::sort(l.begin(), l.end(), [](const LinhaDestino& a, const LinhaDestino& b) { return a.seq < b.seq; });
    return l;
}

// The stored lines merged with the grid's, both in SEQ order: what each line became. Rates are
// compared at three places and listed at two.
QString alteracoesDestino(const std::vector<LinhaDestino>& gravadas, const std::vector<LinhaDestino>& grade) {
    QString texto;
    const auto lista = [&texto](const LinhaDestino& l, const QString& operacao) {
        // The sequence heading is padded on the left to 33 characters: "[SEQ 7]" has 7, so 26
        // blanks go before it.
        texto += (QStringLiteral("[SEQ ") + QString::number(l.seq) + QLatin1Char(']')).rightJustified(33, QLatin1Char(' ')) +
                 QLatin1Char('\r');
        texto += linha_historico(QStringLiteral("ESTADO_DESTINO"), l.destino) + QLatin1Char('\r');
        texto += linha_historico(QStringLiteral("ALIQUOTA_DESTINO"), ui::formataNumero(l.aliquota, QStringLiteral("0.00"))) +
                 QLatin1Char('\r');
        texto += linha_historico(QStringLiteral("OPERACAO"), operacao) + QLatin1Char('\r');
    };
    // Comparing the formatted texts ignores differences too small to matter: 18.0001 and 18.0004
    // both give 18.000 and are equal. A change from 18.000 to 18.001 is reported, although the
    // list prints 18.00.
    const auto tres = [](double v) { return ui::formataNumero(v, QStringLiteral("0.000")); };
    std::size_t g = 0, n = 0;
    while (g < gravadas.size() || n < grade.size()) {
        if (g < gravadas.size() && n < grade.size() && gravadas[g].seq == grade[n].seq) {
            if (gravadas[g].destino != grade[n].destino || tres(gravadas[g].aliquota) != tres(grade[n].aliquota)) {
                // The new values are listed, not the old ones; an equal pair adds no text.
                lista(grade[n], QStringLiteral("Alteração"));
            }
            ++g;
            ++n;
        } else if (n < grade.size() && (g >= gravadas.size() || grade[n].seq < gravadas[g].seq)) {
            // The grid's SEQ is below the next stored one, or no stored lines remain, so this line
            // has no stored partner.
            lista(grade[n++], QStringLiteral("Inclusão"));
        } else {
            // A stored line is certain to remain here: had they run out, the previous branch would
            // have taken the turn.
            lista(gravadas[g++], QStringLiteral("Exclusão"));
        }
    }
    return texto;
}

// The constructor widens the state's query, chains the audit of the destination lines onto the
// save and gives the grid its rules. On saving, valida checks the state's own fields and
// antesGravar stamps it; that stamp is also what makes the provider see a changed state when only
// destination lines were edited.
class Tfrmcad_aliquota_icms_estado : public forms::JanelaCadastroItens {
public:
    Tfrmcad_aliquota_icms_estado(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), linhasDestino(), pai) {
        // Replaces the query set up by the base so that the IBGE code, the rates and the stamp
        // fields are present. The dataset is closed and opened again below to take up the new
        // columns.
        provider().setSql(
            "SELECT ESTADO, NOME_ESTADO, CODIGO_ESTADO_IBGE, ALIQUOTA_ICMS, ALIQUOTA_FCP, DATA_ALTERACAO, "
            "HORA_ALTERACAO FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = :ESTADO");
        dataSet().close();
        dataSet().open();
        // The state's audit row also lists its destination lines, stored against typed.
        provider().beforeUpdateRecord = [this, antes = provider().beforeUpdateRecord](
                                            db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind, bool& feito) {
            // An inserted state has no old values. For an update or a deletion the old key is the
            // one under which the stored lines are found.
            const QString estado = (kind == db::UpdateKind::Insert ? delta.newValue("ESTADO") : delta.oldValue("ESTADO"))
                                       .asString()
                                       .trimmed();
            // Worked out before the earlier handler runs, while the database still holds the lines
            // as they were.
            const QString mudancas = alteracoesDestino(linhasGravadas(estado), linhasGrade(itens()));
            // The handler that was installed before this one must still run, and must run first:
            // the code below appends to the current history row and does not create one.
            antes(p, delta, kind, feito);
            if (!mudancas.isEmpty()) {
                auto& h = cdshistorico_sistema();
                h.edit();
                // The destination text goes after what the row already says, parted from it by the
                // same carriage return that ends each line of the list.
                h.fieldByName("TEXTO") = h.fieldByName("TEXTO").asString() + QLatin1Char('\r') + mudancas;
                h.post();
            }
        };
        liga_linhas_estado(*this, kDestino);
        // The name is left out of the test because it is looked up, not typed. A typed rate of 0
        // is not null, so it makes the line count as touched.
        grade().linhaIntocada = [this] {
            return itens().fieldByName("ESTADO_DESTINO").asString().trimmed().isEmpty() &&
                   itens().fieldByName("ALIQUOTA_DESTINO").isNull();
        };
        // Position 2 is ALIQUOTA_DESTINO in the grid declared by linhasDestino.
        grade().colunasDecimais = {2};
        // Entering the name column goes on to the rate.
        grade().saltoColuna = [](int coluna) { return coluna == 1 ? 2 : coluna; };
        grade().confirmaExclusao = [this] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir ") +
                                      itens().fieldByName("ESTADO_DESTINO").asString() +
                                      QStringLiteral(" das Alíquotas de Destino do Estado ?"));
        };
        grade().tecla = [this](int tecla, Qt::KeyboardModifiers) {
            // The keys common to state lines are tried first; what they take does not reach the
            // Enter rule below.
            if (tecla_linha_estado(*this, kDestino, tecla)) {
                return true;
            }
            // Enter on an empty last line leaves the grid for "Gravar" (or "Alterar").
            const QModelIndex atual = tabela()->currentIndex();
            // Both Enter keys count, and the row test passes on the last row alone: with 3 rows,
            // just row 2 satisfies 2 + 1 >= 3.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && atual.isValid() &&
                itens().fieldByName("ESTADO_DESTINO").asString().trimmed().isEmpty() &&
                atual.row() + 1 >= tabela()->model()->rowCount()) {
                // A disabled button cannot take the focus, hence the choice of "btnalterar" while
                // "btngravar" is off.
                QWidget* gravar = controle(QStringLiteral("btngravar"));
                (gravar->isEnabled() ? gravar : controle(QStringLiteral("btnalterar")))->setFocus();
                return true;
            }
            return false;
        };
    }

protected:
    void valida() override {
        auto& ds = dataSet();
        if (verifica_campo_nao_informado(ds.fieldByName("NOME_ESTADO").asString(),
                                         QStringLiteral("Nome do Estado Brasileiro"))) {
            focaDescricao();
            throw Abort();
        }
        // Tested for null, not for zero: a state may have a rate of 0, but the field may not be
        // left empty.
        if (ds.fieldByName("ALIQUOTA_ICMS").isNull()) {
            verifica_campo_nao_informado(QString(), QStringLiteral("Alíquota de Icms do Estado"));
            controle(QStringLiteral("edtaliquota_icms"))->setFocus();
            throw Abort();
        }
        const auto& ibge = ds.fieldByName("CODIGO_ESTADO_IBGE");
        // An empty IBGE code is passed as 0, so it is treated the same as a typed zero.
        if (verifica_valor_nao_informado(QStringLiteral("Código do Estado IBGE"), ibge.isNull() ? 0.0 : ibge.asFloat())) {
            controle(QStringLiteral("edtcodigo_estado_ibge"))->setFocus();
            throw Abort();
        }
    }
    // Every save stamps the state, so an unchanged one is written and audited too.
    void antesGravar() override {
        auto& ds = dataSet();
        ds.edit();
        // The clock is read once, so date and time belong to the same instant; two readings around
        // midnight could pair the old day with the new hour.
        const QDateTime agora = QDateTime::currentDateTime();
        // The date is stored with its time part at 00:00, the hour being kept in its own field.
        ds.fieldByName("DATA_ALTERACAO").setValue(QDateTime(agora.date(), QTime(0, 0)));
        ds.fieldByName("HORA_ALTERACAO").setValue(agora.time());
        ds.post();
    }

private:
    // Being a member with an initialiser, it is ready before the constructor's body passes it on,
    // and it lives as long as the grid handlers that use it.
    const RegrasEstado kDestino = regrasDestino();
};

}  // namespace

catalogos::Membro membro_aliquota_icms_estado() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_aliquota_icms_estado");
    d.titulo = QStringLiteral("Cadastro da Alíquota de Icms do Estado");
    d.tela_consulta = QStringLiteral("frmcons_aliquota_icms_estado");
    d.tabela = "CAD_ALIQUOTA_ICMS_ESTADO";
    // The key is the state itself, so the column has to match the ESTADO parameter of the window's
    // query and the link of the destination lines.
    d.coluna_chave = "ESTADO";
    d.chave = forms::FonteChave::Texto;
    d.largura_chave = 2;
    d.rotulo_chave = QStringLiteral("Estado");
    d.rotulo_chave_vazia = QStringLiteral("Sigla do Estado Brasileiro");
    // The table's query has no inactive mark, so the window goes without one; the lookup below is
    // told the same and gets an empty expression for it.
    d.tem_inativo = false;
    d.descricao = ui::edit("edtnome_estado", QStringLiteral("Nome do Estado"), "NOME_ESTADO", 330)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    // valida sets the focus by these control names, so a control renamed here has to be renamed
    // there too.
    d.extras = {ui::edit("edtcodigo_estado_ibge", QStringLiteral("Código UF IBGE"), "CODIGO_ESTADO_IBGE", 80).obrigatorio(),
                ui::edit("edtaliquota_icms", QStringLiteral("Alíquota Icms"), "ALIQUOTA_ICMS", 80)
                    .obrigatorio()
                    .comFormato({QStringLiteral(",0.00"), QStringLiteral("0.00"), {}}),
                ui::edit("edtaliquota_fcp", QStringLiteral("Aliquota FCP"), "ALIQUOTA_FCP", 80)
                    .comFormato({QStringLiteral("0.00"), QStringLiteral("0.00"), {}})};
    d.rotulo_vazio = QStringLiteral("Nome do Estado Brasileiro");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir A Aliquota de Icms do Estado");
    d.item_exclusao = QStringLiteral("Alíquota de Icms do Estado");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Alíquota de Icms não Informado ou Inexistente. Verifique...");
    // The factory holds a copy of the finished declaration, since m is local and is handed back to
    // the caller.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_aliquota_icms_estado>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Alíquotas de Icms do Estado");
    c.tabela = d.tabela;
    c.chave_texto = true;
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    // The state is the code the family hands back; a derived table names it so.
    c.selecao = "SELECT CADASTRO, NOME_ESTADO, ALIQUOTA_ICMS FROM "
                "(SELECT ESTADO AS CADASTRO, NOME_ESTADO, ALIQUOTA_ICMS FROM CAD_ALIQUOTA_ICMS_ESTADO) E";
    // The description column has another name in this table, so the search has to be told which
    // one to use.
    c.campo_descricao = "NOME_ESTADO";
    c.titulo_codigo = QStringLiteral("Estado");
    c.titulo_descricao = QStringLiteral("Nome do Estado");
    c.rotulo_pesquisa = QStringLiteral("Pesquisar pelo Nome ( F2 )");
    c.colunas_adicionais = {{"ALIQUOTA_ICMS", QStringLiteral("% Icms"), 70, true, QStringLiteral(",0.00")}};
    c.tamanho_prompt_codigo = 2;
    return m;
}

}  // namespace zx::cadastros_fiscais
