#include "finance/receivables/titulos_em_aberto.h"

#include "app/udm.h"
#include "common/impressao_dos.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"

#include <QStringList>

#include <algorithm>

namespace zx::receber {

namespace cabecalho_titulos {

QString coluna_empresa(const char* coluna) {
    if (auto* f = dm->qryempresa.findField(coluna)) {
        return f->asString().trimmed();
    }
    return {};
}

int inteiro_empresa(const char* coluna) {
    if (auto* f = dm->qryempresa.findField(coluna)) {
        return f->asInteger();
    }
    return 0;
}

}  // namespace cabecalho_titulos

EmpresaTitulos le_empresa_titulos() {
    using cabecalho_titulos::coluna_empresa;
    EmpresaTitulos e;
    e.nome = coluna_empresa("NOME");
    e.endereco = coluna_empresa("ENDERECO");
    e.numero = coluna_empresa("NUMERO");
    e.bairro = coluna_empresa("BAIRRO");
    e.cep = coluna_empresa("CEP");
    e.cidade = coluna_empresa("NOME_CIDADE");
    e.estado = coluna_empresa("ESTADO");
    e.cnpj_cpf = coluna_empresa("CNPJ_CPF");
    e.ie = coluna_empresa("INSCRICAO_ESTADUAL");
    e.fone = coluna_empresa("FONE_01");
    e.fax = coluna_empresa("FAX");
    e.email = coluna_empresa("EMAIL");
    if (auto* f = dm->qryusuario_sistema.active() ? dm->qryusuario_sistema.findField("EMAIL") : nullptr) {
        if (!f->asString().trimmed().isEmpty()) {
            e.email = f->asString().trimmed();
        }
    }
    return e;
}

PessoaTitulos le_pessoa_titulos(int codigo) {
    PessoaTitulos p;
    p.codigo = codigo;
    db::Statement st(dm->Firebird, R"sql(SELECT P.NOME, P.ENDERECO, P.NUMERO, P.BAIRRO, P.CEP, CI.NOME CI_NOME,
  CI.ESTADO CI_ESTADO, P.CNPJ_CPF, P.IE_RG, P.FONE_01, P.FAX, P.EMAIL
FROM CAD_PESSOA P
LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
WHERE P.CADASTRO = :CADASTRO)sql");
    st.param("CADASTRO") = codigo;
    st.execute();
    if (st.next()) {
        const auto campo = [&](const char* nome) { return st.fieldByName(nome).asString().trimmed(); };
        p.nome = campo("NOME");
        p.endereco = campo("ENDERECO");
        p.numero_endereco = campo("NUMERO");
        p.bairro = campo("BAIRRO");
        p.cep = campo("CEP");
        p.cidade = campo("CI_NOME");
        p.estado = campo("CI_ESTADO");
        p.cnpj_cpf = campo("CNPJ_CPF");
        p.ie_rg = campo("IE_RG");
        p.fone = campo("FONE_01");
        p.fax = campo("FAX");
        p.email = campo("EMAIL");
    }
    st.close();
    return p;
}

QString cep_cidade_estado(const QString& cep, const QString& cidade, const QString& estado) {
    const QString cidade_estado = cidade + QStringLiteral(" - ") + estado;
    return cep.isEmpty() ? cidade_estado : cep + QStringLiteral(" - ") + cidade_estado;
}

QString fone_fax(const QString& fone, const QString& fax) {
    return fone + QStringLiteral(" / ") + fax;
}

void valores_cabecalho_titulos_dos(const ValorModeloDos& valor, const EmpresaTitulos& e, const PessoaTitulos& p) {
    valor(e.nome);
    valor(e.endereco + QStringLiteral(" N ") + e.numero + QStringLiteral(", ") + e.bairro);
    valor(cep_cidade_estado(e.cep, e.cidade, e.estado));
    valor(e.cnpj_cpf);
    valor(e.ie);
    valor(fone_fax(e.fone, e.fax));
    valor(e.email);
    valor(QString::number(p.codigo) + QStringLiteral(" - ") + p.nome);
    valor(p.fone);
    valor(p.fax);
    valor(p.endereco);
    valor(p.bairro);
    valor(p.cep + QStringLiteral(" ") + p.cidade);
    valor(p.estado);
    valor(p.cnpj_cpf);
    valor(p.ie_rg);
    valor(p.email);
}

void imprime_paginas_titulos_dos(
    const QString& modelo, const QString& saida, std::size_t total, std::size_t por_pagina,
    const std::function<void(const ValorModeloDos& valor, std::size_t inicio, std::size_t fim, bool ultima)>& preenche) {
    QStringList linhas;
    if (!le_modelo_dos(modelo, linhas)) {
        mostra_mensagem(QStringLiteral("O sistema não conseguiu localizar o arquivo de impressão do documento\n") +
                        QStringLiteral("Arquivo.: ") + modelo);
        throw Abort();
    }
    const int meia_folha = cabecalho_titulos::inteiro_empresa("QTDE_LINHAS_DOS_MEIA_FOLHA");
    const int folha_inteira = cabecalho_titulos::inteiro_empresa("QTDE_LINHAS_DOS_FOLHA_INTEIRA");
    // The whole run goes to one output, page after page, so that a file keeps every page.
    ArquivoImpressaoDos arquivo(saida);
    for (std::size_t inicio = 0; inicio < total; inicio += por_pagina) {
        const std::size_t fim = std::min(total, inicio + por_pagina);
        limpa_campos_impressao_dos();
        int posicao = 1;
        preenche([&posicao](const QString& v) { define_valor_impressao_dos(posicao++, v); }, inicio, fim, fim == total);
        imprime_pagina_modelo_dos(arquivo, linhas, static_cast<int>(fim - inicio), meia_folha, folha_inteira);
    }
    arquivo.fecha();
}

}  // namespace zx::receber
