// The tax situation codes: five tables of typed text codes with a conversion code, each with
// a registration window and a lookup that differ only by their table of parameters.

#include "common/mensagens.h"
#include "registrations/fiscal/fiscal.h"

#include <QDialog>

namespace zx::cadastros_fiscais {
namespace {

// Turns a table of parameters into registration and lookup members, one pair per row.
// membros_tributos walks kTributos in order and deTributo fills both declarations, building the
// window names from sujeito: "ipi" gives frmcad_tributo_ipi and frmcons_tributo_ipi. Only "icms"
// gets a window class of its own, which hooks confereConversaoIcms onto the conversion field.
// Another tax of the same shape needs just one more row, provided its table has the DESCRICAO and
// CONVERSAO columns.
struct Tributo {
    const char* sujeito;  // frmcad_tributo_<sujeito>, frmcons_tributo_<sujeito>
    const char* tabela;
    int largura;          // of the code and of the conversion code
    int tamanho;          // of the description
    const char* titulo_cadastro;
    const char* titulo_consulta;
    const char* rotulo;   // the description's label
    const char* codigo_vazio;
    const char* pergunta;
    const char* item;
    const char* inexistente;
    // Passed to the lookup as minimo_registros.
    int minimo;
};

// The accented texts are read with fromUtf8, so they must stay UTF-8; sujeito is read as Latin-1
// and has to remain plain ASCII, as it becomes part of window names.
const Tributo kTributos[] = {
    {"icms", "CAD_TRIBUTO_ICMS", 3, 100, "Cadastro da Situação Tributária do ICMS",
     "Consulta da Situação Tributária do ICMS", "Descrição da Situação Tributária do ICMS ",
     "Código do Tributo do ICMS", "Desejas Realmente Excluir o Tributo de ICMS", "Tributo do ICMS",
     "Cadastro do Tributo de ICMS não Informado ou Inexistente. Verifique...", 10},
    {"ipi", "CAD_TRIBUTO_IPI", 2, 50, "Cadastro da Situação Tributária do IPI",
     "Consulta da Situação Tributária do IPI", "Descrição da Situação Tributária do IPI",
     "Código do Tributo do IPI", "Desejas Realmente Excluir o Tributo de IPI", "Tributo do IPI",
     "Cadastro do Tributo de IPI não Informado ou Inexistente. Verifique...", 10},
    {"pis", "CAD_TRIBUTO_PIS", 2, 120, "Cadastro da Situação Tributária do PIS",
     "Consulta da Situação Tributária do PIS", "Descrição da Situação Tributária do PIS",
     "Código do Tributo do PIS", "Desejas Realmente Excluir o Tributo do PIS", "Tributo do PIS",
     "Cadastro do Tributo do PIS não Informado ou Inexistente. Verifique...", 19},
    {"cofins", "CAD_TRIBUTO_COFINS", 2, 120, "Cadastro da Situação Tributária do COFINS",
     "Consulta da Situação Tributária do COFINS", "Descrição da Situação Tributária do COFINS",
     "Código do Tributo do COFINS", "Desejas Realmente Excluir o Tributo do COFINS", "Tributo do COFINS",
     "Cadastro do Tributo do COFINS não Informado ou Inexistente. Verifique...", 19},
    {"simples_nacional", "CAD_TRIBUTO_SIMPLES_NACIONAL", 3, 100,
     "Cadastro da Situação da Operação no Simples Nacional - CSOSN",
     "Consulta da Situação da Operação no Simples Nacional - CSOSN",
     "Descrição da Situação da Operação no Simples Nacional", "Código da Situação da Operação",
     "Desejas Realmente Excluir a Situação da Operação", "Situação da Operação no Simples Nacional",
     "Cadastro da Situação da Operação não Informado ou Inexistente. Verifique...", 19},
};

// The ICMS conversion code is an origin digit and a CST: what does not fit is pointed out, and
// stored all the same.
void confereConversaoIcms(db::Field& campo, const QString& texto) {
    // None of the checks returns, so one text can bring several messages. "10" fails here, passes
    // the origin check with 1, then fails the CST check.
    if (texto.size() != 3) {
        mostra_mensagem(QStringLiteral("Tamanho inválido (CST de Conversão tem que ter 3 dígitos)"));
    }
    bool ok = false;
    // A single character can only parse to 0 to 9, so once letters and an empty text are ruled out
    // by ok, 9 is the only digit left to refuse.
    const int origem = texto.left(1).toInt(&ok);
    if (!ok || origem == 9) {
        mostra_mensagem(QStringLiteral("Origem inválida (1º dígito tem que ser 0,1,2,3,4,5,6,7 ou 8)"));
    }
    static const int kCst[] = {0, 10, 20, 30, 40, 41, 50, 51, 60, 70, 90};
    const QString cst = texto.mid(1, 2);
    const int n = cst.toInt(&ok);
    // "141" splits into origin 1 and CST 41, which is listed; "145" gives 45, which is not. The
    // size test matters for short texts: "10" leaves "0", which parses to 0 and would otherwise
    // pass as CST 00.
    ok = ok && cst.size() == 2 && std::find(std::begin(kCst), std::end(kCst), n) != std::end(kCst);
    if (!ok) {
        mostra_mensagem(QStringLiteral("CST inválido (2º e 3º dígito tem que ser 00,10,20,30,40,41,50,51,60,70 ou 90)"));
    }
    // Runs whatever the checks found. An empty text becomes a default db::Value instead of an
    // empty string.
    campo.setValue(texto.isEmpty() ? db::Value() : db::Value(texto));
}

class Tfrmcad_tributo_icms : public forms::JanelaCadastro {
public:
    Tfrmcad_tributo_icms(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // While the base constructor runs, a virtual call cannot reach this class's override, so
        // the hook is set here, once the base part is built. The data set must already have its
        // CONVERSAO field by then.
        aposAbrir();
    }

protected:
    void aposAbrir() override { dataSet().fieldByName("CONVERSAO").onSetText = confereConversaoIcms; }
};

catalogos::Membro deTributo(const Tributo& t) {
    const QString sujeito = QStringLiteral("tributo_") + QString::fromLatin1(t.sujeito);
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_") + sujeito;
    d.titulo = QString::fromUtf8(t.titulo_cadastro);
    d.tela_consulta = QStringLiteral("frmcons_") + sujeito;
    d.tabela = t.tabela;
    d.chave = forms::FonteChave::Texto;
    d.largura_chave = t.largura;
    d.rotulo_chave = QStringLiteral("Tributo");
    d.rotulo_chave_vazia = QString::fromUtf8(t.codigo_vazio);
    d.descricao = ui::edit("edtdescricao", QString::fromUtf8(t.rotulo), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(t.tamanho);
    // The conversion code gets the same limit as the key: 3 characters for icms and
    // simples_nacional, 2 for the others.
    d.extras = {ui::edit("edtconversao", QStringLiteral("Conversão"), "CONVERSAO", 50).maiusculas().maximo(t.largura)};
    // Trimmed because the icms label ends in a space. The lookup's column title further down
    // reuses this value, so it has to be set first.
    d.rotulo_vazio = QString::fromUtf8(t.rotulo).trimmed();
    d.pergunta_exclusao = QString::fromUtf8(t.pergunta);
    d.item_exclusao = QString::fromUtf8(t.item);
    d.mensagem_inexistente = QString::fromUtf8(t.inexistente);
    d.semente_descricao = false;
    d.semente_chave = true;
    d.mantem_apos_gravar = true;
    d.campos_teclas = {QStringLiteral("edtconversao")};
    // Wrapped in QByteArray to compare the characters; == between two char pointers would compare
    // addresses. The other rows leave the factory unset.
    if (QByteArray(t.sujeito) == "icms") {
        m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tfrmcad_tributo_icms>(d, pai);
        };
    }

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QString::fromUtf8(t.titulo_consulta);
    c.tabela = t.tabela;
    c.chave_texto = true;
    c.tamanho_descricao = t.tamanho;
    c.titulo_descricao = d.rotulo_vazio;
    c.colunas_adicionais = {{"CONVERSAO", QStringLiteral("Conversão"), 70}};
    c.tamanho_prompt_codigo = t.largura;
    c.minimo_registros = t.minimo;
    c.descricao_inicial = false;
    return m;
}

}  // namespace

std::vector<catalogos::Membro> membros_tributos() {
    std::vector<catalogos::Membro> l;
    for (const Tributo& t : kTributos) {
        l.push_back(deTributo(t));
    }
    return l;
}

}  // namespace zx::cadastros_fiscais
