/*
 * Finds, reads and registers the person named by an incoming purchase document. The document's
 * data travels through program-wide variables: define_dados_pessoa_importacao fills them and
 * abre_cadastro_pessoa_importacao then opens the registration screen, with flags telling it which
 * role and action are wanted. The hand-over therefore has to be written before the screen is
 * opened. The two lookups only query the database and touch none of that shared state.
 */
#include "purchasing/pessoa_importacao_compra.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"

namespace zx {

// Every variable is overwritten, so a blank field of this document also wipes what the previous
// document's person left there.
void define_dados_pessoa_importacao(const DadosPessoaImportacao& d) {
    cnpj_cpf_pessoa_importacao = d.cnpj_cpf;
    ie_pessoa_importacao = d.ie;
    descricao_pessoa_importacao = d.nome;
    fantasia_pessoa_importacao = d.fantasia;
    endereco_pessoa_importacao = d.endereco;
    numero_endereco_pessoa_importacao = d.numero;
    complemento_pessoa_importacao = d.complemento;
    bairro_pessoa_importacao = d.bairro;
    cep_pessoa_importacao = d.cep;
    fone_pessoa_importacao = d.fone;
    cidade_pessoa_importacao = d.cidade;
    regime_tributario_pessoa_importacao = d.regime_tributario;
}

// The text is compared as it stands, so digits without the punctuation do not find a number stored
// formatted.
int busca_cadastro_pessoa_cnpj(const QString& cnpj_cpf_formatado) {
    db::Statement st(dm->Firebird, "SELECT CADASTRO FROM CAD_PESSOA WHERE CNPJ_CPF = :CNPJ_CPF");
    st.param("CNPJ_CPF") = cnpj_cpf_formatado;
    st.execute();
    return st.next() ? st.field(0).asInteger() : 0;
}

bool PessoaCompra::fornecedor_ou_transportadora() const {
    return cadastro > 0 && (tipo_fornecedor == QLatin1String("2") || tipo_transportadora == QLatin1String("2"));
}

PessoaCompra le_pessoa_compra(int cadastro) {
    PessoaCompra p;
    if (cadastro < 1) {
        return p;
    }
    // The outer joins keep a person whose city is missing or unknown; the city and state columns
    // are then null.
    db::Statement st(dm->Firebird,
                     "SELECT P.CADASTRO, P.NOME, P.FANTASIA, P.CNPJ_CPF, P.IE_RG, P.ENDERECO, P.NUMERO_ENDERECO, "
                     "P.COMPLEMENTO, P.BAIRRO, P.CEP, P.FONE_01, P.CIDADE, C.NOME || ' - ' || C.ESTADO, C.ESTADO, "
                     "A.CODIGO_ESTADO_IBGE, P.TIPO_FORNECEDOR, P.TIPO_TRANSPORTADORA, P.ENQUADRAMENTO_TRIBUTARIO "
                     "FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE "
                     "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO A ON A.ESTADO = C.ESTADO WHERE P.CADASTRO = :CADASTRO");
    st.param("CADASTRO") = cadastro;
    st.execute();
    if (!st.next()) {
        return p;
    }
    int i = 0;
    // Each call takes the next column, so the assignments below must follow the SELECT list
    // exactly, the integer columns included.
    const auto t = [&] { return st.field(i++).asString(); };
    p.cadastro = st.field(i++).asInteger();
    p.nome = t();
    p.fantasia = t();
    p.cnpj_cpf = t();
    p.ie_rg = t();
    p.endereco = t();
    p.numero_endereco = t();
    p.complemento = t();
    p.bairro = t();
    p.cep = t();
    p.fone_01 = t();
    p.cidade = st.field(i++).asInteger();
    p.nome_cidade = t();
    p.estado = t();
    p.codigo_estado = st.field(i++).asInteger();
    p.tipo_fornecedor = t();
    p.tipo_transportadora = t();
    p.enquadramento_tributario = t();
    return p;
}

bool abre_cadastro_pessoa_importacao(ModoPessoaImportacao modo, int pessoa, bool automatica, QWidget* chamador) {
    limpa_selecao_pessoa();
    cadastra_fornecedor = modo == ModoPessoaImportacao::CadastraFornecedor;
    altera_fornecedor = modo == ModoPessoaImportacao::AlteraFornecedor;
    cadastra_transportadora = modo == ModoPessoaImportacao::CadastraTransportadora;
    altera_transportadora = modo == ModoPessoaImportacao::AlteraTransportadora;
    // `pessoa` counts only for the two change modes; a registration hands over 0 whatever the
    // caller passed.
    fornecedor_selecionado = altera_fornecedor || altera_transportadora ? pessoa : 0;
    gravacao_automatica_pessoa = automatica;
    bool aberta = false;
    try {
        aberta = abreTela(QStringLiteral("frmcad_pessoa"), chamador);
    } catch (...) {
        limpa_selecao_pessoa();
        throw;
    }
    // Nothing of this opening may steer the next one.
    limpa_selecao_pessoa();
    return aberta;
}

bool cadastra_fornecedor_importacao(const DadosPessoaImportacao& dados, int encontrada, QWidget* chamador) {
    define_dados_pessoa_importacao(dados);
    // A person already found ends it with true and no screen, though the hand-over above has been
    // replaced all the same.
    return encontrada > 0 || abre_cadastro_pessoa_importacao(ModoPessoaImportacao::CadastraFornecedor, 0, true, chamador);
}

}  // namespace zx
